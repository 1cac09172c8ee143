#!/usr/bin/env python3
"""Generates the constant records and call frames of the technical-analysis
catalogue, and the weak stand-ins for cores that are not written yet.

Reads tests/data/ta/standard-catalogue.txt (the standard records), applies the
system's changes to it, adds the system's own functions (written below in the
same form) and takes the exact argument lists from the direct-function headers.

Writes:
  analysis/talib/ta_table.cpp         standard records, frames, group tables
  analysis/talib_ext/ta_ext_table.cpp records and frames of the own functions
  analysis/talib/ta_pending.cpp       (only with --pending) weak stand-ins

Usage: scripts/gen_ta_tables.py [--pending]   (from the repository root)
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CATALOGUE = os.path.join(ROOT, "tests/data/ta/standard-catalogue.txt")
STD_HEADERS = ["analysis/talib/ta_func_basic.h", "analysis/talib/ta_func_momentum.h",
               "analysis/talib/ta_func_pattern.h"]
EXT_HEADER = "analysis/talib_ext/ta_func_ext.h"

MA_LIST = 'list={0:"SMA", 1:"EMA", 2:"WMA", 3:"DEMA", 4:"TEMA", 5:"TRIMA", 6:"KAMA", 7:"MAMA", 8:"T3"}'

# Records that the system defines differently from the standard catalogue.
REPLACED = """
FUNCTION BOP group="Momentum Indicators" hint="Balance Of Power" camelCase="Bop" flags=0x0
  input 0 price "inPriceOHLC" flags=0xf
  option 0 integer-range "optInSmoothingPeriod" display="Smoothing Period" default=14 flags=0x0 hint="Number of period" range=[1,100000] suggested=[1,200,step 1]
  option 1 integer-list "optInSmoothingMAType" display="Smoothing MA" default=0 flags=0x0 hint="Type of Moving Average for Smoothing" MALIST
  output 0 real "outBOPHist" flags=0x10
FUNCTION STOCHRSI group="Momentum Indicators" hint="Stochastic Relative Strength Index" camelCase="StochRsi" flags=0x8000000
  input 0 real "inReal" flags=0x0
  option 0 integer-range "optInTimePeriod" display="Time Period" default=14 flags=0x0 hint="Number of period" range=[2,100000] suggested=[4,200,step 1]
  option 1 integer-range "optInFastK_Period" display="Fast-K Period" default=5 flags=0x0 hint="Time period for building the Fast-K line" range=[1,100000] suggested=[1,200,step 1]
  option 2 integer-range "optInSlowK_Period" display="Slow-K Period" default=3 flags=0x0 hint="Smoothing for making the Slow-K line. Usually set to 3" range=[1,100000] suggested=[1,200,step 1]
  option 3 integer-list "optInSlowK_MAType" display="Slow-K MA" default=0 flags=0x0 hint="Type of Moving Average for Slow-K" MALIST
  option 4 integer-range "optInSlowD_Period" display="Slow-D Period" default=3 flags=0x0 hint="Smoothing for making the Slow-D line" range=[1,100000] suggested=[1,200,step 1]
  option 5 integer-list "optInSlowD_MAType" display="Slow-D MA" default=0 flags=0x0 hint="Type of Moving Average for Slow-D" MALIST
  output 0 real "outSlowK" flags=0x1
  output 1 real "outSlowD" flags=0x4
""".replace("MALIST", MA_LIST)

# The system's own functions, each with the function it follows in its group.
OWN = """
FUNCTION NVI group="Volume Indicators" hint="Negative Volume Index" camelCase="Nvi" flags=0x0 after=ADOSC
  input 0 price "inPriceCV" flags=0x18
  output 0 real "outReal" flags=0x1
FUNCTION NVIMA group="Volume Indicators" hint="Negative Volume Index with Moving Average" camelCase="NviMa" flags=0x0 after=NVI
  input 0 price "inPriceCV" flags=0x18
  option 0 integer-range "optInTimePeriod" display="Time Period" default=30 flags=0x0 hint="Number of period" range=[1,100000] suggested=[1,200,step 1]
  option 1 integer-list "optInMAType" display="MA Type" default=0 flags=0x0 hint="Type of Moving Average" MALIST
  output 0 real "outNVI" flags=0x1
  output 1 real "outNVIMA" flags=0x4
FUNCTION PVI group="Volume Indicators" hint="Positive Volume Index" camelCase="Pvi" flags=0x0 after=OBV
  input 0 price "inPriceCV" flags=0x18
  output 0 real "outReal" flags=0x1
FUNCTION PVIMA group="Volume Indicators" hint="Positive Volume Index with Moving Average" camelCase="PviMa" flags=0x0 after=PVI
  input 0 price "inPriceCV" flags=0x18
  option 0 integer-range "optInTimePeriod" display="Time Period" default=30 flags=0x0 hint="Number of period" range=[1,100000] suggested=[1,200,step 1]
  option 1 integer-list "optInMAType" display="MA Type" default=0 flags=0x0 hint="Type of Moving Average" MALIST
  output 0 real "outPVI" flags=0x1
  output 1 real "outPVIMA" flags=0x4
FUNCTION PVI_MACD group="Volume Indicators" hint="Positive Volume Index MACD" camelCase="PviMacd" flags=0x0 after=PVIMA
  input 0 price "inPriceCV" flags=0x18
  option 0 integer-range "optInFastPeriod" display="Fast Period" default=30 flags=0x0 hint="Number of period for the fast MA" range=[2,100000] suggested=[4,200,step 1]
  option 1 integer-list "optInFastMAType" display="Fast MA" default=0 flags=0x0 hint="Type of Moving Average for fast MA" MALIST
  option 2 integer-range "optInSlowPeriod" display="Slow Period" default=50 flags=0x0 hint="Number of period for the slow MA" range=[2,100000] suggested=[4,200,step 1]
  option 3 integer-list "optInSlowMAType" display="Slow MA" default=0 flags=0x0 hint="Type of Moving Average for slow MA" MALIST
  option 4 integer-range "optInSignalPeriod" display="Signal Period" default=5 flags=0x0 hint="Smoothing for the signal line (nb of period)" range=[1,100000] suggested=[1,200,step 1]
  option 5 integer-list "optInSignalMAType" display="Signal MA" default=0 flags=0x0 hint="Type of Moving Average for signal line" MALIST
  output 0 real "outPVIMACD" flags=0x1
  output 1 real "outPVIMACDSignal" flags=0x4
  output 2 real "outPVIMACDHist" flags=0x10
FUNCTION RMO group="Momentum Indicators" hint="Rahul Mohindar Oscilator" camelCase="Rmo" flags=0x0 after=PPO
  input 0 price "inPriceHLC" flags=0xe
  option 0 integer-range "optInShortTimePeriod" display="Short Time Period" default=2 flags=0x0 hint="Number of period" range=[1,100000] suggested=[1,200,step 1]
  option 1 integer-range "optInMediumTimePeriod" display="Medium Time Period" default=30 flags=0x0 hint="Number of medium period" range=[1,100000] suggested=[1,200,step 1]
  option 2 integer-range "optInLongTimePeriod" display="Long Time Period" default=81 flags=0x0 hint="Number of long period" range=[1,100000] suggested=[1,200,step 1]
  output 0 real "outRMO" flags=0x1
  output 1 real "outRMOSignal" flags=0x4
  output 2 real "outRMOOsc" flags=0x10
FUNCTION VLQ group="Momentum Indicators" hint="Velquin Trend Index" camelCase="Vlq" flags=0x8000000 after=STOCHRSI
  input 0 price "inPriceOHLC" flags=0xf
  option 0 real-range "optRealFilter" display="Filter" default=5 flags=0x100000 hint="Filter value to remove noise" range=[0.01,3e+37] precision=2 suggested=[1,10,step 0.5]
  option 1 integer-range "optInNumWaves" display="Number of previous waves" default=3 flags=0x0 hint="Number of previous waves to be used for measuring trend strength" range=[2,100000] suggested=[3,200,step 1]
  output 0 real "VLQ" flags=0x1
""".replace("MALIST", MA_LIST)

PRICE_FIELDS = [(0x1, "inOpen"), (0x2, "inHigh"), (0x4, "inLow"), (0x8, "inClose"),
                (0x10, "inVolume"), (0x20, "inOpenInterest")]


def attr(line, key):
    m = re.search(r'\b%s="([^"]*)"' % key, line)
    return m.group(1) if m else None


def parse(text):
    """Returns [(group, [record])] in file order."""
    groups, funcs = [], []
    for line in text.splitlines():
        if not line.strip():
            continue
        if line.startswith("GROUP "):
            groups.append((line[7:-1], []))
            continue
        if line.startswith("FUNCTION "):
            f = {"name": line.split()[1], "group": attr(line, "group"), "hint": attr(line, "hint"),
                 "camel": attr(line, "camelCase"),
                 "flags": int(re.search(r"\bflags=(0x[0-9a-f]+)", line).group(1), 16),
                 "after": (re.search(r"\bafter=(\S+)", line) or [None, None])[1],
                 "inputs": [], "options": [], "outputs": []}
            funcs.append(f)
            if groups:
                groups[-1][1].append(f)
            continue
        f = funcs[-1]
        parts = line.split()
        flags = int(re.search(r"\bflags=(0x[0-9a-f]+)", line).group(1), 16)
        name = re.search(r'"([^"]*)"', line).group(1)
        if parts[0] == "input":
            f["inputs"].append({"kind": parts[2], "name": name, "flags": flags})
        elif parts[0] == "output":
            f["outputs"].append({"kind": parts[2], "name": name, "flags": flags})
        elif parts[0] == "option":
            o = {"kind": parts[2], "name": name, "flags": flags, "display": attr(line, "display"),
                 "hint": attr(line, "hint"),
                 "default": float(re.search(r"\bdefault=(\S+)", line).group(1))}
            m = re.search(r"\brange=\[([^,]+),([^\]]+)\]", line)
            if m:
                o["range"] = (float(m.group(1)), float(m.group(2)))
            m = re.search(r"\bprecision=(\d+)", line)
            o["precision"] = int(m.group(1)) if m else 0
            m = re.search(r"\bsuggested=\[([^,]+),([^,]+),step ([^\]]+)\]", line)
            if m:
                o["suggested"] = tuple(float(x) for x in m.groups())
            m = re.search(r"\blist=\{(.*)\}", line)
            if m:
                o["list"] = [(float(v), s) for v, s in re.findall(r'([-0-9.e+]+):"([^"]*)"', m.group(1))]
            f["options"].append(o)
    return groups, funcs


def apply_changes(groups):
    _, replaced = parse(REPLACED)
    byname = {f["name"]: f for f in replaced}
    out = []
    for gname, funcs in groups:
        lst = []
        for f in funcs:
            f = byname.get(f["name"], f)
            if f["name"] == "BBANDS":
                f["options"][0]["default"] = 20.0
            # Only these switch to one real output. MAXINDEX, MININDEX and MINMAXINDEX keep
            # their integer outputs: the standard records and the reference results give bar
            # indexes as integers, and the indicator adapter passes the "Math Operators"
            # group over, so nothing binds them with the real setter.
            if f["group"] == "Pattern Recognition" or f["name"] == "HT_TRENDMODE":
                f["outputs"] = [{"kind": "real", "name": "outReal", "flags": o["flags"]} for o in f["outputs"]]
            lst.append(f)
        out.append((gname, lst))
    return out


def add_own(groups):
    _, own = parse(OWN)
    for f in own:
        for gname, funcs in groups:
            if gname == f["group"]:
                idx = [g["name"] for g in funcs].index(f["after"])
                funcs.insert(idx + 1, f)
    return own


def parse_headers(paths):
    sigs = {}
    for p in paths:
        text = open(os.path.join(ROOT, p)).read()
        for m in re.finditer(r"int TA_(\w+)_Lookback\(([^)]*)\);\s*TA_RetCode TA_(\w+)\(([^)]*)\);", text):
            name = m.group(3)
            assert m.group(1) == name, name
            look = [] if m.group(2).strip() == "void" else [split_param(x) for x in m.group(2).split(",")]
            params = [split_param(x) for x in m.group(4).split(",")]
            sigs[name] = {"lookback": look, "params": params, "file": p}
    return sigs


def split_param(text):
    text = " ".join(text.split())
    m = re.match(r"(.*?)\s*(\*?)\s*(\w+)(\[\])?$", text)
    ctype = (m.group(1) + (" *" if m.group(2) else "") + (" []" if m.group(4) else "")).strip()
    return (ctype, m.group(3))


def cstr(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def num(v):
    if v == int(v) and abs(v) < 1e15:
        return str(int(v))
    return repr(v)


def ident(name):
    return re.sub(r"\W", "_", name)


def records(f, lines):
    """Emits the record arrays of one function; returns their identifiers."""
    n = ident(f["name"])
    ids = {"in": "nullptr", "opt": "nullptr", "out": "nullptr"}
    kinds = {"price": "TA_Input_Price", "real": "TA_Input_Real", "integer": "TA_Input_Integer"}
    if f["inputs"]:
        ids["in"] = "kIn_" + n
        lines.append("const TA_InputParameterInfo %s[] = {" % ids["in"])
        for i in f["inputs"]:
            lines.append("    {%s, %s, 0x%x}," % (kinds[i["kind"]], cstr(i["name"]), i["flags"]))
        lines.append("};")
    if f["options"]:
        for k, o in enumerate(f["options"]):
            ds = "kSet_%s_%d" % (n, k)
            o["dataSet"] = ds
            sug = o.get("suggested", (0, 0, 0))
            if o["kind"] == "integer-range":
                lines.append("const TA_IntegerRange %s = {%s, %s, %s, %s, %s};" % (
                    ds, num(o["range"][0]), num(o["range"][1]), num(sug[0]), num(sug[1]), num(sug[2])))
            elif o["kind"] == "real-range":
                lines.append("const TA_RealRange %s = {%s, %s, %d, %s, %s, %s};" % (
                    ds, num(o["range"][0]), num(o["range"][1]), o["precision"], num(sug[0]), num(sug[1]), num(sug[2])))
            elif o["kind"] == "integer-list" and o["list"] == [(float(k2), s) for k2, s in enumerate(
                    ["SMA", "EMA", "WMA", "DEMA", "TEMA", "TRIMA", "KAMA", "MAMA", "T3"])]:
                o["dataSet"] = "kMATypeList"
            elif o["kind"] == "integer-list":
                lines.append("const TA_IntegerDataPair %s_pairs[] = {%s};" % (
                    ds, ", ".join("{%s, %s}" % (num(v), cstr(s)) for v, s in o["list"])))
                lines.append("const TA_IntegerList %s = {%s_pairs, %d};" % (ds, ds, len(o["list"])))
            else:
                lines.append("const TA_RealDataPair %s_pairs[] = {%s};" % (
                    ds, ", ".join("{%s, %s}" % (num(v), cstr(s)) for v, s in o["list"])))
                lines.append("const TA_RealList %s = {%s_pairs, %d};" % (ds, ds, len(o["list"])))
        ids["opt"] = "kOpt_" + n
        okinds = {"real-range": "TA_OptInput_RealRange", "real-list": "TA_OptInput_RealList",
                  "integer-range": "TA_OptInput_IntegerRange", "integer-list": "TA_OptInput_IntegerList"}
        lines.append("const TA_OptInputParameterInfo %s[] = {" % ids["opt"])
        for o in f["options"]:
            lines.append("    {%s, %s, 0x%x, %s, &%s, %s, %s, nullptr}," % (
                okinds[o["kind"]], cstr(o["name"]), o["flags"], cstr(o["display"]), o["dataSet"],
                num(o["default"]), cstr(o["hint"])))
        lines.append("};")
    ids["out"] = "kOut_" + n
    lines.append("const TA_OutputParameterInfo %s[] = {" % ids["out"])
    for o in f["outputs"]:
        kind = "TA_Output_Real" if o["kind"] == "real" else "TA_Output_Integer"
        lines.append("    {%s, %s, 0x%x}," % (kind, cstr(o["name"]), o["flags"]))
    lines.append("};")
    return ids


def frames(f, sig, ids, lines):
    """Emits the call and lookback frames of one function from its header signature."""
    n = ident(f["name"])
    params = sig["params"]
    assert params[0][1] == "startIdx" and params[1][1] == "endIdx", f["name"]
    args_in = [p for p in params[2:] if p[1].startswith("in")]
    args_opt = [p for p in params[2:] if p[1].startswith("opt")]
    args_out = [p for p in params[2:] if p[1].startswith("out") and p[1] not in ("outBegIdx", "outNBElement")]
    # inputs: a price input expands to its flagged fields
    in_exprs = []
    for k, i in enumerate(f["inputs"]):
        if i["kind"] == "price":
            for bit, (flag, pname) in enumerate(PRICE_FIELDS):
                if i["flags"] & flag:
                    in_exprs.append(("p.in[%d].price[%d]" % (k, bit), "const double []", pname))
        elif i["kind"] == "real":
            in_exprs.append(("p.in[%d].real" % k, "const double []", None))
        else:
            in_exprs.append(("p.in[%d].integer" % k, "const int []", None))
    assert len(in_exprs) == len(args_in), (f["name"], in_exprs, args_in)
    for (expr, ctype, pname), (htype, hname) in zip(in_exprs, args_in):
        assert htype == ctype, (f["name"], htype, ctype)
        assert pname is None or pname == hname, (f["name"], pname, hname)
    assert len(args_opt) == len(f["options"]), f["name"]
    assert len(args_out) == len(f["outputs"]), f["name"]
    for o, (htype, hname) in zip(f["outputs"], args_out):
        want = "double []" if o["kind"] == "real" else "int []"
        assert htype == want, (f["name"], htype, want)

    def opt_exprs(fail):
        pre, exprs = [], []
        for k, (o, (htype, hname)) in enumerate(zip(f["options"], args_opt)):
            if o["kind"].startswith("real"):
                assert htype == "double", (f["name"], htype)
                exprs.append("p.opt[%d].real" % k)
            elif htype == "TA_MAType":
                # an enum argument must hold one of its values
                pre.append("    int o%d;" % k)
                pre.append("    if (!listValue(%s[%d], p.opt[%d].integer, &o%d)) return %s;" % (ids["opt"], k, k, k, fail))
                exprs.append("static_cast<TA_MAType>(o%d)" % k)
            else:
                assert htype == "int", (f["name"], htype)
                exprs.append("p.opt[%d].integer" % k)
        return pre, exprs

    pre, opts = opt_exprs("TA_BAD_PARAM")
    outs = ["p.out[%d].%s" % (k, "real" if o["kind"] == "real" else "integer") for k, o in enumerate(f["outputs"])]
    lines.append("static TA_RetCode call_%s(const Holder &p, int startIdx, int endIdx, int *outBegIdx, int *outNBElement)" % n)
    lines.append("{")
    lines.extend(pre)
    args = ["startIdx", "endIdx"] + [e[0] for e in in_exprs] + opts + ["outBegIdx", "outNBElement"] + outs
    lines.append("    return TA_%s(%s);" % (f["name"], ", ".join(args)))
    lines.append("}")
    assert [h for h in sig["lookback"]] == args_opt, f["name"]
    pre, opts = opt_exprs("-1")
    lines.append("static int lookback_%s(const Holder &p)" % n)
    lines.append("{")
    if not opts:
        lines.append("    (void)p;")
    lines.extend(pre)
    lines.append("    return TA_%s_Lookback(%s);" % (f["name"], ", ".join(opts)))
    lines.append("}")


def definition(f, ids, lines, extern):
    n = ident(f["name"])
    if extern:
        lines.append("extern const FuncDef kDef_%s;" % n)
    lines.append("const FuncDef kDef_%s = {kHandleMagic," % n)
    lines.append("    {%s, %s, %s, %s, 0x%x, %d, %d, %d, &kDef_%s.handle}," % (
        cstr(f["name"]), cstr(f["group"]), cstr(f["hint"]), cstr(f["camel"]), f["flags"],
        len(f["inputs"]), len(f["options"]), len(f["outputs"]), n))
    lines.append("    %s, %s, %s, call_%s, lookback_%s};" % (ids["in"], ids["opt"], ids["out"], n, n))


HEAD = """// Generated by scripts/gen_ta_tables.py from the catalogue listing and the
// direct-function headers. Do not edit by hand: change the script and rerun it.
"""


def emit(funcs, sigs, extern):
    lines = []
    for f in funcs:
        lines.append("")
        lines.append("// %s" % f["name"])
        ids = records(f, lines)
        frames(f, sigs[f["name"]], ids, lines)
        definition(f, ids, lines, extern)
    return lines


def main():
    groups, _ = parse(open(CATALOGUE).read())
    groups = apply_changes(groups)
    own = add_own(groups)
    own_names = {f["name"] for f in own}
    std_sigs = parse_headers(STD_HEADERS)
    ext_sigs = parse_headers([EXT_HEADER])
    std_funcs = [f for _, fs in groups for f in fs if f["name"] not in own_names]
    assert set(std_sigs) == {f["name"] for f in std_funcs}, set(std_sigs) ^ {f["name"] for f in std_funcs}

    out = [HEAD, '#include "ta_abstract_internal.h"', "", "namespace ta_internal {", "",
           "namespace {",
           'const TA_IntegerDataPair kMATypes[] = {{0, "SMA"}, {1, "EMA"}, {2, "WMA"}, {3, "DEMA"}, {4, "TEMA"},',
           '    {5, "TRIMA"}, {6, "KAMA"}, {7, "MAMA"}, {8, "T3"}};',
           "} // namespace", "", "const TA_IntegerList kMATypeList = {kMATypes, 9};", "",
           "// The own functions' records (analysis/talib_ext/ta_ext_table.cpp)."]
    for f in own:
        out.append("extern const FuncDef kDef_%s;" % ident(f["name"]))
    out += emit(std_funcs, std_sigs, False)
    out += ["", "namespace {"]
    for gi, (gname, fs) in enumerate(groups):
        out.append("const FuncDef *const kGroup%d[] = {" % gi)
        for f in fs:
            out.append("    &kDef_%s," % ident(f["name"]))
        out.append("};")
    out += ["} // namespace", "", "const Group kGroups[] = {"]
    for gi, (gname, fs) in enumerate(groups):
        out.append("    {%s, kGroup%d, %d}," % (cstr(gname), gi, len(fs)))
    out += ["};", "const unsigned kGroupCount = %d;" % len(groups), "", "} // namespace ta_internal", ""]
    write("analysis/talib/ta_table.cpp", out)

    out = [HEAD, '#include "ta_abstract_internal.h"', '#include "ta_func_ext.h"', "",
           "namespace ta_internal {"]
    out += emit(own, ext_sigs, True)
    out += ["", "} // namespace ta_internal", ""]
    write("analysis/talib_ext/ta_ext_table.cpp", out)

    if "--pending" in sys.argv:
        out = ["// Stand-ins for direct functions whose cores are not in the library yet:",
               "// weak definitions that the real cores replace at link time.",
               '#include "ta_func.h"', "", 'extern "C" {', ""]
        for f in std_funcs:
            sig = std_sigs[f["name"]]
            look = ", ".join(t for t, _ in sig["lookback"]) or "void"
            out.append("__attribute__((weak)) int TA_%s_Lookback(%s) { return -1; }" % (f["name"], look))
            args = ", ".join(t.replace(" []", "*") for t, _ in sig["params"])
            out.append("__attribute__((weak)) TA_RetCode TA_%s(%s) { return TA_NOT_SUPPORTED; }" % (f["name"], args))
        out += ["", '} // extern "C"', ""]
        write("analysis/talib/ta_pending.cpp", out)


def write(rel, lines):
    with open(os.path.join(ROOT, rel), "w") as fh:
        fh.write("\n".join(lines))
    print("wrote", rel)


if __name__ == "__main__":
    main()

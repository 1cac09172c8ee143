#pragma once
// What the programs that test windows do with messages logged: wxWidgets'
// log and the toolkit's (a warning or critical of GTK, GDK or GLib: a misused
// widget, a source removed twice) go to the error stream at once, and an
// error or a toolkit message fails the test that runs, with its text, or the
// program when it comes outside a test (at exit, say). wxWidgets' own log
// target would collect errors into a message box that waits for a person.

namespace qtest {

// Which of the toolkit's messages fail: those GLib logs plainly (assertions
// on arguments, GLib's own), or all of them, GTK's structured warnings and
// criticals ("Negative content width", a box that does not fit) too.
enum class ToolkitMessages { plain, all };

// Installs the toolkit's message handlers: call before the toolkit starts.
void failOnToolkitMessages(ToolkitMessages which);
// Makes the log target the active one (wxWidgets deletes it at its
// clean-up): call once wxEntryStart has returned, which drops the target
// active while it ran.
void useFailingLog();

// Errors and toolkit messages logged while no test ran.
int errorsLoggedOutsideTests();

}  // namespace qtest

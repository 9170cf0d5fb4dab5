<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>AddFixedPositionDialog</name>
    <message>
        <source>Add Fixed Position Marker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> pt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>=</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AddVariableDialog</name>
    <message>
        <source>Add Variable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Variable:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value (for preview):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Job Attribute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FreeIPA Attribute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter Job Attribute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Job attribute:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter FreeIPA Attribute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FreeIPA attribute:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scripts (*)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChangePreviewDialog</name>
    <message>
        <source>Changes to Be Made</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finish will make these changes. Nothing has been changed yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print administrators (group lpadmin)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print operators (group lpmac)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file does not exist yet; Finish creates it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current file cannot be read (%1), so the whole new file is shown.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No change.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+ %1 joins</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- %1 leaves</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DemoRequestExecutor</name>
    <message>
        <source>Unknown privileged action &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refused value of &quot;%1&quot;: not file content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refused file name &quot;%1&quot;: not a plain file name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to read %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DomainSelectPage</name>
    <message>
        <source>FreeIPA Domain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you plan to use CUPS inside FreeIPA domain? (CUPS should be installed on domain controller)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DuplexModePage</name>
    <message>
        <source>Duplex Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Duplex Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print all markers on the other side of paper</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print fonarik on the other side of paper</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExtraSettingsDialog</name>
    <message>
        <source>Extra Marker Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;Fonarik&quot; copies threshold:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace underscore by space in the level/category names</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExtraSettingsPage</name>
    <message>
        <source>Extra Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select extra CUPS settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable marking journal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate printed documents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Require high integrity for print admin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prompt for font before marking</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileReplacement</name>
    <message>
        <source>Unable to write %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to replace %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FontInstaller</name>
    <message>
        <source>%1 crashed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 ended with exit code %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Creating font...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vozuzi Vedivo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font &lt;b&gt;%1&lt;/b&gt; has been installed successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to install font files.&lt;br&gt;Error: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to remove temporary directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to create temporary directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The runtime folder %1 of this user does not exist; it is made when the user logs in to a session.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a folder that only this user can enter.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to copy TTF fonts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 and %2 would both be installed as %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The converter left no Type 42 font.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the mode cannot be set.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to convert font: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to write the charset file %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FontNamePage</name>
    <message>
        <source>Font Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter font name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conflicts:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FontSelectPage</name>
    <message>
        <source>Font Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select True Type font for every style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Oblique (Italic):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bold:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bold oblique:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Font File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TTF font (*.ttf)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FontWizard</name>
    <message>
        <source>Font Installation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KeldHelpMenu</name>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About &amp;Qt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;h3&gt;%1&lt;/h3&gt;&lt;p&gt;Version %2&lt;/p&gt;&lt;p&gt;%3&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Vozuzi Vedivo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show main toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open System Template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save &amp;As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save As System Template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extra Marker Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Variable Request Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Variable Preview Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install Font</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Marking Setup Wizard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vozuzi Vedivo[*]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to load template!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to load template from file %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[*] - Vozuzi Vedivo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are unsaved changes in %1
Would you like to close template without changes?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save error!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The operating system is running in the mode of mandatory integrity control. To modify system file, you should log in to the session under a high level of integrity.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attention! Font family is not being accepted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unnamed.template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to save marker template: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Marker File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files (*);;Marker Files (*.template)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to find system marker template. Check &lt;b&gt;varnel-cups&lt;/b&gt; installation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File %1 is not writable!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to save template to file %1, error: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Marker File As...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files (*);;Marker Template Files (*.template)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File is busy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Marker can not be saved to file %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to save template!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Package Installation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;fontforge-nox&lt;/b&gt; package should be installed. Proceed? &lt;br&gt;(Press &quot;Install Font&quot; after package installation again)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MarkerVarEditor</name>
    <message>
        <source>Variable Request Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open file &quot;%1&quot;. Error: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to write marker variables. Error: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MarkerVarEditorPage</name>
    <message>
        <source>Marker Variables</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Variable request settings&lt;br&gt;&lt;b&gt;Attention!&lt;/b&gt; After changing marker variable list, you will also need to customize the marker template</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MarkerVarEditorWidget</name>
    <message>
        <source>Attribute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Row %1 cannot be saved: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rows without an attribute are not saved. The name or default value typed in row %1 will be lost. Save anyway?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Variable Request Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distribution list, addresses separated by &apos;^&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inventory number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Job owner phone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Workplace ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Privacy reason</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Marker user full name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Job user full name</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MarkerVariable</name>
    <message>
        <source>The attribute &quot;%1&quot; cannot begin with a blank</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The attribute &quot;%1&quot; cannot contain &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The attribute &quot;%1&quot; cannot end with &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Regular</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optional</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; cannot contain &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The default value &quot;%1&quot; cannot contain &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The request type %1 is none of Hidden, Regular and Optional</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MarkerWidget</name>
    <message>
        <source>Extra Marker Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No marker selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Marker toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Marker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add marker with fixed position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> pt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click here to change this text</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MarkingModePage</name>
    <message>
        <source>Disabled (all users can print without marking)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only the print operator can mark and print jobs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow any user to mark and print own jobs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow any user to set MAC attributes of the own jobs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore default configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Marking Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Marking Mode</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MarkingSetupWizard</name>
    <message>
        <source>Unable to read the default configuration &quot;%1&quot;. Error: %2
Nothing has been changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Marking Setup Wizard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show changes…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to update CUPS configuration. Error: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PageTypeListModel</name>
    <message>
        <source>First Page Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last Page Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Any Other Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fonarik Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fonarik Page (&gt; %1 copies)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PageWidget</name>
    <message>
        <source>Target position isn&apos;t empty! Overwrite?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PrivilegedRequest</name>
    <message>
        <source>The module that sends requests to the privileged helper could not be loaded: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The changes were saved, but not everything took effect:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The privileged helper of keld-admin-marker is not installed on this system, so system files cannot be changed. Install the package keld-admin-marker, or, for a build of your own, run &quot;cmake --install&quot; on the build folder as root.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Authorisation was refused: this account may not change the print system configuration.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Authorisation was cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The privileged helper could not be reached or started, or it did not answer in time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The privileged helper is busy with another request. Try again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The privileged helper failed without giving a reason (error code %1).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QIODevice</name>
    <message>
        <source>Unknown error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SelectPrintAdminPage</name>
    <message>
        <source>Print Administrator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select print administrators</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SelectPrintOperatorPage</name>
    <message>
        <source>Print Operator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select print operators</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StringEditor</name>
    <message>
        <source>String Editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Marker String</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Style:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Underline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Append</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prepend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>String Element</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Variable:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allows to print multiline variable values using &quot;^&quot; symbol as delimiter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multilne mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plain Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Variable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FreeIPA attribute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Italic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bold Italic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;{&quot; and &quot;[&quot; cannot be typed here: they start a variable.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Variables</name>
    <message>
        <source>Number of currently printed copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Job label</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level_1:Category_1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full job label</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level_1:Category_1:Low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Job level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level_1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Job integrity level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Job category name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category_1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of pages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current page (continuous numbering between copies)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of pages (including copies)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>22.01.2018</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10:30:54</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distribution list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>address 1^address 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Job number, assigned by printing operator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>001/X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Marker user name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User&apos;s working phone number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>123-45-67</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User&apos;s workstation name/ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WORKSTATION-1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Degree of secrecy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top secret</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Privacy reason (list item)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Marker user full name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jack The Printer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Job originating user full name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>John Smith</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Job name, given by user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spreadsheet 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total copies count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Job originating user name</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VariablesDialog</name>
    <message>
        <source>Variable Preview Values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Variable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Built-in variables</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom variables</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WarningPage</name>
    <message>
        <source>Warning!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This wizard sets up page marking in the CUPS print server.&lt;p&gt;When you press Finish, it replaces the scheduler configuration &lt;b&gt;/etc/cups/cupsd.conf&lt;/b&gt; and the marker variables file &lt;b&gt;/etc/cups/cups-marker-vars.conf&lt;/b&gt;, changes the members of the groups &lt;b&gt;lpadmin&lt;/b&gt; and &lt;b&gt;lpmac&lt;/b&gt;, and restarts CUPS. Jobs that are printing at that moment may be interrupted.&lt;p&gt;Nothing is changed before you press Finish.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Page marker setup utility for Keld&lt;p&gt;Allows to configure page marker layout and contents.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>

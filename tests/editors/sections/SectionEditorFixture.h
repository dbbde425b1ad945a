#pragma once
// A new claim as the program's current claim, the program's file commands, every modal thing
// faked, and helpers that open a section editor and reach its controls by their names.
#include <QComboBox>

#include <memory>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "ClaimSession.h"
#include "Codec.h"
#include "FakeModals.h"
#include "FileCommands.h"
#include "RecordingServices.h"
#include "SectionEditor.h"
#include "SectionEditors.h"
#include "ShellTestSupport.h"
#include "SpellHighlighter.h"
#include "TempDir.h"
#include "oAllPurposeBox.h"
#include "oCheckBox.h"
#include "oCustomButton.h"
#include "oDateBox.h"
#include "oDecimalBox.h"
#include "oLeftRightButton.h"

namespace qx3::test {

class SectionEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(commands.NewForm(true));
        SetProgramSession(&session);
        SetProgramFileCommands(&commands);
    }
    void TearDown() override {
        SetProgramFileCommands(nullptr);
        SetProgramSession(nullptr);
    }

    clsQX3Form& Claim() { return session.CurrentClaim(); }
    std::string Xml() { return Claim().XMLOutput(); }

    // A new editor with the current claim copied in, as the dispatch opens it (not shown).
    std::unique_ptr<SectionEditor> Open(const SectionEditorSpec& spec) {
        auto editor = std::make_unique<SectionEditor>(spec);
        editor->Initialise();
        return editor;
    }

    // Makes the claim in the XML text current, through a file as the program opens claims.
    void UseClaimXml(const std::string& xml) {
        const std::string path = dir.file("loaded.qx3");
        ASSERT_TRUE(WriteTextDocument(xml, path, false));
        auto claim = std::make_shared<clsQX3Form>();
        ASSERT_TRUE(claim->LoadXML(path));
        session.Replace(claim);
        session.TakeSnapshot();
    }

    RecordingServices services;
    FakeMessageBox box;
    FakeFileDialogs dialogs;
    FakeShellEnvironment environment;
    ClaimSession session;
    FileCommands commands{session, environment};
    TempDir dir;
};

template <class T> T* Find(const QWidget& window, const QString& name) {
    T* found = window.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << "no " << name.toStdString() << " on "
                              << window.objectName().toStdString();
    return found;
}

inline oCheckBox* Tick(const QWidget& w, const char* name) {
    return Find<oCheckBox>(w, QString::fromLatin1(name));
}

// The text of one section element of a claim's XML: from its opening tag to its closing one.
inline std::string SectionXml(const std::string& claimXml, const std::string& section) {
    const std::string open = "<" + section + ">";
    const std::string close = "</" + section + ">";
    const auto from = claimXml.find(open);
    const auto to = claimXml.find(close, from);
    if (from == std::string::npos || to == std::string::npos)
        return {};
    return claimXml.substr(from, to + close.size() - from);
}

// The claim's XML with one element of a section holding the stored form of a value.
inline std::string WithElement(const std::string& claimXml, const std::string& section,
                               const std::string& element, const std::string& stored) {
    const std::string old = SectionXml(claimXml, section);
    const std::regex pattern("<" + element + "(\\s*/>|>[^<]*</" + element + ">)");
    const std::string changed =
        std::regex_replace(old, pattern, "<" + element + ">" + stored + "</" + element + ">",
                           std::regex_constants::format_first_only);
    std::string xml = claimXml;
    xml.replace(xml.find(old), old.size(), changed);
    return xml;
}

// A value of the control's kind, and its stored form. `second` gives a value other than the
// first, so a load is never mistaken for what an earlier save left.
struct Sample {
    QString shown;      // what the control holds
    std::string stored; // the element's text
};

inline Sample SampleFor(QWidget* control, bool second) {
    if (auto* text = qobject_cast<oAllPurposeBox*>(control)) {
        QString value = (second ? QStringLiteral("Loaded ") : QStringLiteral("Saved ")) +
                        control->objectName() + QStringLiteral(" \u00a312 & <x>");
        if (text->MultiLine())
            value += QStringLiteral("\r\nsecond line");
        return {value, XMLEncodeValue(value.toStdString())};
    }
    if (qobject_cast<oDateBox*>(control)) {
        const QString value = second ? QStringLiteral("17/11/25") : QStringLiteral("05/03/26");
        return {value, XMLEncodeValue(value.toStdString())};
    }
    if (qobject_cast<oDecimalBox*>(control)) {
        const QString value = second ? QStringLiteral("7.25") : QStringLiteral("12.50");
        return {value, XMLEncodeValue(value.toStdString())};
    }
    if (qobject_cast<oCheckBox*>(control))
        return {QStringLiteral("True"), "True"};
    if (qobject_cast<QComboBox*>(control))
        return second ? Sample{QStringLiteral("2"), "2"} : Sample{QStringLiteral("1"), "1"};
    ADD_FAILURE() << "unknown control kind: " << control->objectName().toStdString();
    return {};
}

inline void SetControl(QWidget* control, const QString& value) {
    if (auto* text = qobject_cast<oAllPurposeBox*>(control))
        text->SetText(value);
    else if (auto* box = qobject_cast<ValidatedTextBox*>(control))
        box->SetText(value);
    else if (auto* tick = qobject_cast<oCheckBox*>(control))
        tick->SetChecked(value == "True");
    else if (auto* list = qobject_cast<QComboBox*>(control))
        list->setCurrentIndex(value.toInt());
}

inline QString ReadControl(QWidget* control) {
    if (auto* text = qobject_cast<oAllPurposeBox*>(control))
        return text->Text();
    if (auto* box = qobject_cast<ValidatedTextBox*>(control))
        return box->Text();
    if (auto* tick = qobject_cast<oCheckBox*>(control))
        return tick->Checked() ? QStringLiteral("True") : QStringLiteral("False");
    if (auto* list = qobject_cast<QComboBox*>(control))
        return QString::number(list->currentIndex());
    return {};
}

} // namespace qx3::test

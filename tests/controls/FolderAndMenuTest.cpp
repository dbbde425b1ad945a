/*
 * Tests the folder-browsing wrapper and the helpers that fill a QMenu. BrowseForFolder must log
 * around the chooser whatever it returns. FormatTextForMenu turns a caption into what the menu
 * shows. LoadMenuFromCaptions and LoadMenuFromCollection keep the menu's first action as a
 * template (element 0) and put the new entries right after it. They replace only the entries of
 * the last fill and leave later fixed actions in place. When there is nothing to show, the
 * template itself becomes a disabled placeholder. The local Visible helper turns each action into
 * its caption plus its state, so a whole menu can be compared as one list.
 */
#include <QAction>
#include <QMenu>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "FakeModals.h"
#include "FolderBrowsing.h"
#include "MenuFromCollection.h"
#include "clsQX3FeeEarnerGroup.h"
#include "RecordingServices.h"

namespace qx3 {
namespace {

TEST(FolderBrowsingTest, LogsAroundTheBrowserWhetherChosenOrCancelled) {
    // A chosen path and an empty string, which stands for a cancelled chooser, must both give the
    // same pair of log lines.
    for (const QString& answer : {QStringLiteral("/home/user/Backups"), QString()}) {
        // The services and chooser are rebuilt on each pass, so the log and the recorded titles
        // start empty for each answer.
        test::RecordingServices services;
        test::FakeFolderChooser chooser;
        chooser.Answer(answer);
        EXPECT_EQ(BrowseForFolder(QStringLiteral("Select the backup folder"), nullptr), answer);
        EXPECT_EQ(chooser.titles, QStringList{QStringLiteral("Select the backup folder")});
        EXPECT_EQ(services.log, (std::vector<std::string>{"Begin Get Folder", "End Get Folder"}));
    }
}

TEST(MenuTest, FormatTextForMenuShowsTheTextAsTyped) {
    struct Case {
        const char* text;
        QString shown;
    };
    // Each ampersand is doubled so the menu shows it rather than taking it as a mnemonic, which is
    // why "&&" becomes four. Only a lone "-" is turned into the single dash character; "--" and "
    // - " stay as typed, and empty stays empty.
    const Case cases[] = {{"Smith & Jones", QStringLiteral("Smith && Jones")},
                          {"&&", QStringLiteral("&&&&")},
                          {"-", QString(QChar(0x2014))},
                          {"--", QStringLiteral("--")},
                          {" - ", QStringLiteral(" - ")},
                          {"", QString()}};
    for (const Case& c : cases)
        EXPECT_EQ(FormatTextForMenu(QString::fromUtf8(c.text)), c.shown) << c.text;
}

// Each entry's caption, and whether it is hidden or (when shown) disabled.
QStringList Visible(const QList<QAction*>& actions) {
    // Hidden is tested before disabled, so an action that is both shows only " (hidden)".
    QStringList shown;
    for (const QAction* a : actions) {
        const QString state = !a->isVisible() ? QStringLiteral(" (hidden)")
                              : !a->isEnabled() ? QStringLiteral(" (disabled)")
                                                : QString();
        shown.push_back(a->text() + state);
    }
    return shown;
}

TEST(MenuTest, FillingReplacesTheEntriesAndHidesTheTemplate) {
    QMenu menu;
    // The first action is the one MenuTemplate must return; the action added after it must still
    // be last once every fill is done.
    QAction* element0 = menu.addAction(QStringLiteral("template"));
    QAction* fixed = menu.addAction(QStringLiteral("Edit Rate Sets..."));

    LoadMenuFromCaptions(menu, {QStringLiteral("Standard"), QStringLiteral("A & B"),
                                QStringLiteral("-")});
    EXPECT_EQ(MenuTemplate(menu), element0);
    EXPECT_EQ(Visible(menu.actions()),
              (QStringList{"template (hidden)", "Standard", "A && B", QString(QChar(0x2014)),
                           "Edit Rate Sets..."}));
    // The loaded entries carry their position in the caption list counted from 1, so here their
    // data reads 1, 2 and 3.
    const QList<QAction*> loaded = LoadedMenuEntries(menu);
    ASSERT_EQ(loaded.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(loaded[i]->data().toInt(), i + 1);

    LoadMenuFromCaptions(menu, {QStringLiteral("Legal Aid")});
    EXPECT_EQ(Visible(menu.actions()),
              (QStringList{"template (hidden)", "Legal Aid", "Edit Rate Sets..."}));

    // An empty fill removes the entries, and the template is captioned as the placeholder and
    // shown disabled instead of hidden.
    LoadMenuFromCaptions(menu, {});
    EXPECT_EQ(Visible(menu.actions()),
              (QStringList{"No items available (disabled)", "Edit Rate Sets..."}));

    // A fill after the empty one hides element 0 again and leaves it as the empty fill left it.
    LoadMenuFromCaptions(menu, {QStringLiteral("Standard")});
    EXPECT_EQ(Visible(menu.actions()),
              (QStringList{"No items available (hidden)", "Standard", "Edit Rate Sets..."}));
    EXPECT_EQ(menu.actions().last(), fixed);
}

// A menu with no actions at all must gain a template to act as the placeholder.
TEST(MenuTest, AnEmptyMenuGetsATemplate) {
    QMenu menu;
    LoadMenuFromCaptions(menu, {});
    EXPECT_EQ(Visible(menu.actions()), QStringList{"No items available (disabled)"});
}

// A list item as the menus see it: properties read by name.
struct Item {
    // Missing property names give std::nullopt rather than an empty string.
    std::map<std::string, std::string> values;
    std::optional<std::string> PropertyByName(std::string_view name) const {
        const auto found = values.find(std::string(name));
        if (found == values.end())
            return std::nullopt;
        return found->second;
    }
};

TEST(MenuTest, ItemsAreCaptionedByTheNamedPropertyInCollectionOrderUnlessSorted) {
    ItemCollection<Item> items;
    for (const char* name : {"Standard", "Enhanced", "Apex"})
        items.Append(std::make_shared<Item>(Item{{{"Name", name}, {"Rank", name + 1}}}));
    QMenu menu;
    LoadMenuFromCollection(menu, items, QStringLiteral("Name"));
    EXPECT_EQ(Visible(LoadedMenuEntries(menu)), (QStringList{"Standard", "Enhanced", "Apex"}));

    // Sorting by "Name" gives ascending order; passing true then gives descending order, which
    // here happens to match the order the items were appended in.
    LoadMenuFromCollection(menu, items, QStringLiteral("Name"), QStringLiteral("Name"));
    EXPECT_EQ(Visible(LoadedMenuEntries(menu)), (QStringList{"Apex", "Enhanced", "Standard"}));
    LoadMenuFromCollection(menu, items, QStringLiteral("Name"), QStringLiteral("Name"), true);
    EXPECT_EQ(Visible(LoadedMenuEntries(menu)), (QStringList{"Standard", "Enhanced", "Apex"}));

    // An empty collection takes the same path as an empty caption list and leaves only the
    // placeholder.
    LoadMenuFromCollection(menu, ItemCollection<Item>(), QStringLiteral("Name"));
    EXPECT_EQ(Visible(menu.actions()), QStringList{"No items available (disabled)"});
}

// A real claim class read through the same property lookup; its names go through the same caption
// formatting, so "&" is doubled and "-" becomes the dash.
TEST(MenuTest, TheClaimsOwnItemsAreReadByPropertyName) {
    ItemCollection<clsQX3FeeEarnerGroup> groups;
    for (const char* name : {"Partners & Associates", "-"}) {
        auto group = std::make_shared<clsQX3FeeEarnerGroup>();
        group->SetName(name);
        groups.Append(group);
    }
    QMenu menu;
    LoadMenuFromCollection(menu, groups, QStringLiteral("Name"));
    EXPECT_EQ(Visible(LoadedMenuEntries(menu)),
              (QStringList{"Partners && Associates", QString(QChar(0x2014))}));
}

} // namespace
} // namespace qx3

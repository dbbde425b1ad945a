#include "ControlLoader.h"

#include <QDir>
#include <QFile>
#include <QMetaProperty>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include "INimbletypeTypeAheadBox.h"
#include "QtPrinters.h"

namespace {

const QString kClassName = QLatin1String(Nimbletype::kTypeAheadBoxClassName);

TEST(ControlLoaderTest, CreatesTheTypeAheadBoxByClassNameFromThePluginsFolder) {
    QWidget host;
    const qx3::ControlCreation created = qx3::CreateControl(kClassName, &host);
    ASSERT_NE(created.Control, nullptr) << created.Error.toStdString();
    EXPECT_TRUE(created.Error.isEmpty());
    EXPECT_EQ(created.Control->parentWidget(), &host);

    auto* box = qobject_cast<INimbletypeTypeAheadBox*>(created.Control);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->hwnd(), created.Control);
    box->SetPurgeDuplicates(true);
    const Nimbletype::ItemPtr item = box->AddItem("Partner");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Description(), "");
    EXPECT_EQ(item->ItemData(), -1);
    EXPECT_EQ(box->AddItem("Partner"), nullptr);

    QString chosen;
    box->ConnectClick(&host, [&](const Nimbletype::ItemPtr& cItem) { chosen = cItem->Text(); });
    box->SetText("Part");
    EXPECT_EQ(box->Text(), "Part");
    // The default property is the text, for hosts that go through the property system.
    EXPECT_EQ(created.Control->metaObject()->userProperty().name(), QByteArray("Text"));
}

TEST(ControlLoaderTest, EachCreationFromTheLoadedLibraryIsAControlOfItsOwn) {
    QWidget host;
    const qx3::ControlCreation first = qx3::CreateControl(kClassName, &host);
    const qx3::ControlCreation second = qx3::CreateControl(kClassName, &host);
    auto* a = qobject_cast<INimbletypeTypeAheadBox*>(first.Control);
    auto* b = qobject_cast<INimbletypeTypeAheadBox*>(second.Control);
    ASSERT_NE(a, nullptr) << first.Error.toStdString();
    ASSERT_NE(b, nullptr) << second.Error.toStdString();
    EXPECT_NE(first.Control, second.Control);
    a->SetPurgeDuplicates(true);
    b->SetPurgeDuplicates(true);
    EXPECT_NE(a->AddItem("Partner"), nullptr);
    EXPECT_NE(b->AddItem("Partner"), nullptr) << "the second box holds items of its own";
    delete first.Control;
    b->SetText("Part");
    EXPECT_EQ(b->Text(), "Part");
}

TEST(ControlLoaderTest, AClassNoLibraryProvidesIsAnError) {
    QWidget host;
    const qx3::ControlCreation created = qx3::CreateControl("Nimbletype.oNoSuchBox", &host);
    EXPECT_EQ(created.Control, nullptr);
    EXPECT_TRUE(created.Error.contains("Nimbletype.oNoSuchBox")) << created.Error.toStdString();
    EXPECT_TRUE(host.children().isEmpty());
}

TEST(ControlLoaderTest, AMissingPluginsFolderIsAnError) {
    QTemporaryDir temp;
    const QString folder = temp.path() + "/plugins";
    const qx3::ControlCreation created = qx3::CreateControl(kClassName, nullptr, folder);
    EXPECT_EQ(created.Control, nullptr);
    EXPECT_TRUE(created.Error.contains(kClassName));
    EXPECT_TRUE(created.Error.contains("missing")) << created.Error.toStdString();
}

TEST(ControlLoaderTest, AMissingPluginIsAnError) {
    QTemporaryDir temp;
    const qx3::ControlCreation created = qx3::CreateControl(kClassName, nullptr, temp.path());
    EXPECT_EQ(created.Control, nullptr);
    EXPECT_TRUE(created.Error.contains(kClassName)) << created.Error.toStdString();
}

TEST(ControlLoaderTest, AFileNamedLikeThePluginButNotOneIsAnError) {
    QTemporaryDir temp;
    QFile fake(QDir(temp.path()).filePath("libNimbletype.so"));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("This is not a library.\n");
    fake.close();

    QWidget host;
    const qx3::ControlCreation created = qx3::CreateControl(kClassName, &host, temp.path());
    EXPECT_EQ(created.Control, nullptr);
    EXPECT_TRUE(created.Error.contains(kClassName));
    EXPECT_TRUE(created.Error.contains("libNimbletype.so")) << created.Error.toStdString();
}

} // namespace

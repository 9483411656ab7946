// The game sprites and objects in the editor's project handling: opened with
// the project that lists them, named by the close question when changed,
// saved and listed with the project, copied for recovery, and opened from
// outside by their files' signatures.

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include "FakeDialogs.h"
#include "model/Project.h"
#include "platform/FileIO.h"
#include "platform/RecoveryStore.h"
#include "ui/Edit.h"
#include "ui/Forms.h"
#include "ui/ProjectActions.h"
#include "ui/Recovery.h"
#include "ui/Unit1.h"

namespace {

std::string S(const QString& s) { return s.toStdString(); }

const char* const kKinds = "[kind enemy]\nspeed = number 1 7\n";

class OptionalPartsWindowTest : public FormsTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        FormsTest::SetUp();
        ForgetProject();
        ASSERT_TRUE(level.ribbonSet.spriteSet.SaveToFile(File("game.spr")));
        ASSERT_TRUE(level.SaveSetToFile(File("game.set")));
        ASSERT_TRUE(level.SaveToFile(File("game.lvl")));
        project::Project p;
        ASSERT_TRUE(project::Parse(std::string("[files]\nsprites=a\nset=b\nlevel=c\n") + kKinds, p));
        kinds = p.objectKinds;
        sprites.sprites = {GameSprite::Blank("hero", 16, 16, 4)};
        sprites.sprites[0].frames[2].pixels[5] = 0x81;
        list.objects = {objects::Make(kinds, 0, 40, 16)};
        ASSERT_TRUE(gamesprites::SaveToFile(File("hero.vgs"), sprites));
        ASSERT_TRUE(objects::SaveToFile(File("one.vob"), kinds, list));
        WriteProject("game.vantorel", "gamesprites = hero.vgs\nobjects = one.vob\n");
        WriteProject("plain.vantorel", "");
    }
    void TearDown() override {
        ForgetProject();
        FormsTest::TearDown();
    }
    void WriteProject(const char* name, const std::string& more) {
        const std::string text =
            "[files]\nsprites = game.spr\nset = game.set\nlevel = game.lvl\n" + more + "\n" + kKinds;
        ASSERT_TRUE(WriteFileAtomic(File(name), text));
    }
    std::string File(const char* name) const { return S(QDir(dir.path()).filePath(QString::fromUtf8(name))); }
    QString Q(const char* name) const { return QString::fromStdString(File(name)); }

    QTemporaryDir dir;
    ObjectKinds kinds;
    GameSpriteList sprites;
    LevelObjects list;
};

// Opening the project brings both parts in as saved; an edit of the game
// sprites is named by the close question; «Сохранить проект» writes the
// sprites' file and keeps both in the project; another project without them
// leaves nothing of them behind.
TEST_F(OptionalPartsWindowTest, AProjectOpensSavesAndClosesItsOptionalParts) {
    ASSERT_TRUE(OpenProject(Form1, Q("game.vantorel")));
    ASSERT_TRUE(dialogs.warnings.isEmpty()) << S(dialogs.warnings.join(u'\n'));
    EXPECT_EQ(level.GameSprites(), sprites);
    EXPECT_EQ(level.Objects(), list);
    EXPECT_EQ(level.Kinds(), kinds);
    EXPECT_EQ(DocumentHistory().Unsaved(), 0u);
    EXPECT_EQ(SavedFileName(part::kGameSprites), Q("hero.vgs"));

    {
        Edit edit(part::kGameSprites);
        ASSERT_TRUE(level.EditGameSprites([](GameSpriteList& g) { g.sprites[0].frames[0].pixels[0] = 0xFF; }, 0));
        edit.Done();
    }
    EXPECT_EQ(DocumentHistory().Unsaved(), unsigned(part::kGameSprites));
    EXPECT_TRUE(Form1->isWindowModified());
    dialogs.AnswerSaveChanges(SaveAnswer::Cancel);
    EXPECT_FALSE(Form1->close());
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_TRUE(dialogs.questions[0].contains(QStringLiteral(": игровые спрайты."))) << S(dialogs.questions[0]);

    ASSERT_TRUE(SaveProject(Form1));
    EXPECT_EQ(DocumentHistory().Unsaved(), 0u);
    GameSpriteList saved;
    ASSERT_TRUE(gamesprites::LoadFromFile(File("hero.vgs"), saved));
    EXPECT_EQ(saved, level.GameSprites());
    project::Project p;
    ASSERT_TRUE(project::Read(File("game.vantorel"), p));
    EXPECT_EQ(p.files[part::Index(part::kGameSprites)].path, "hero.vgs");
    EXPECT_EQ(p.files[project::kObjectsFile].path, "one.vob");

    ASSERT_TRUE(OpenProject(Form1, Q("plain.vantorel")));
    EXPECT_TRUE(level.GameSprites().sprites.empty());
    EXPECT_TRUE(level.Objects().objects.empty());
    EXPECT_TRUE(SavedFileName(part::kGameSprites).isEmpty());
    EXPECT_EQ(DocumentHistory().Unsaved(), 0u);
    // Saved again, the project lists none of them, as it never did.
    ASSERT_TRUE(SaveProject(Form1));
    ASSERT_TRUE(project::Read(File("plain.vantorel"), p));
    EXPECT_TRUE(p.files[part::Index(part::kGameSprites)].path.empty());
    EXPECT_TRUE(p.files[project::kObjectsFile].path.empty());
    std::string text;
    ASSERT_TRUE(ReadFileBytes(File("plain.vantorel"), text, 1 << 16));
    EXPECT_EQ(text.find("gamesprites"), std::string::npos) << text;
    EXPECT_EQ(text.find("objects ="), std::string::npos) << text;
}

// A damaged game sprites file named by the project opens nothing of it.
TEST_F(OptionalPartsWindowTest, AProjectWithADamagedOptionalFileOpensNothing) {
    ASSERT_TRUE(WriteFileAtomic(File("hero.vgs"), "VGSP\x01\x05"));
    const DocumentData before = level.Data();
    EXPECT_FALSE(OpenProject(Form1, Q("game.vantorel")));
    ASSERT_EQ(dialogs.warnings.size(), 1);
    EXPECT_EQ(DocumentDifference(level.Data(), before), "");
    EXPECT_TRUE(ProjectName().isEmpty());
}

// The recovery copy holds the optional parts only while they hold
// something, and a crash copy brings them back, the objects read against
// the kinds of the project the work belonged to.
TEST_F(OptionalPartsWindowTest, RecoveryCopiesAndRestoresTheOptionalParts) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    SetRecoveryRoot(root.path());
    StartRecovery(Form1);
    {
        Edit edit(part::kLevel);
        level.rows[1] = {0};
        edit.Done();
    }
    FlushRecovery();
    std::string bytes;
    EXPECT_FALSE(RecoveryStore::ReadPart(S(RecoveryFolder()), "gamesprites.bin", bytes));
    EXPECT_FALSE(RecoveryStore::ReadPart(S(RecoveryFolder()), "objects.bin", bytes));
    dialogs.AnswerSaveChanges(SaveAnswer::Discard);
    ASSERT_TRUE(OpenProject(Form1, Q("game.vantorel")));
    {
        Edit edit(part::kObjects);
        ASSERT_TRUE(level.EditObjects([&](LevelObjects& o) { o.objects[0].x = 99; }, 0));
        edit.Done();
    }
    FlushRecovery();
    std::string objectsCopy, spritesCopy, project;
    ASSERT_TRUE(RecoveryStore::ReadPart(S(RecoveryFolder()), "objects.bin", objectsCopy));
    ASSERT_TRUE(RecoveryStore::ReadPart(S(RecoveryFolder()), "gamesprites.bin", spritesCopy));
    ASSERT_TRUE(RecoveryStore::ReadPart(S(RecoveryFolder()), "project.bin", project));
    const DocumentData edited = level.Data();
    EndRecovery();
    ForgetProject();
    DestroyForms();
    ResetLevel();
    CreateForms();
    ShowAndWait(Form1);
    {
        RecoveryStore crashed(S(root.path()));
        ASSERT_TRUE(crashed.Open());
        ASSERT_TRUE(crashed.WriteCopy({{"sprites.bin", level.SaveSpritesToBytes()},
                                       {"objects.bin", objectsCopy},
                                       {"gamesprites.bin", spritesCopy},
                                       {"project.bin", project}}));
    }
    dialogs.AnswerYesNo(true);
    StartRecovery(Form1);
    EXPECT_EQ(*level.Data().objects, *edited.objects);
    EXPECT_EQ(level.Kinds(), kinds);
    EXPECT_EQ(level.GameSprites(), sprites);
    EXPECT_EQ(DocumentHistory().Unsaved() & part::kOptional, unsigned(part::kOptional));
    EXPECT_EQ(SavedFileName(part::kObjects), Q("one.vob"));
    EndRecovery();
    SetRecoveryRoot(QString());
}

// A game sprites or objects file opened from outside is known by its
// signature and replaces only its own part.
TEST_F(OptionalPartsWindowTest, FilesOpenByTheirSignature) {
    ASSERT_TRUE(OpenProject(Form1, Q("plain.vantorel")));  // its kinds
    OpenFiles(Form1, {Q("hero.vgs"), Q("one.vob")});
    ASSERT_TRUE(dialogs.warnings.isEmpty()) << S(dialogs.warnings.join(u'\n'));
    EXPECT_EQ(level.GameSprites(), sprites);
    EXPECT_EQ(level.Objects(), list);
    EXPECT_EQ(SavedFileName(part::kGameSprites), Q("hero.vgs"));
    ASSERT_TRUE(UndoEdit());
    EXPECT_TRUE(level.GameSprites().sprites.empty());
    EXPECT_TRUE(level.Objects().objects.empty());
}

}  // namespace

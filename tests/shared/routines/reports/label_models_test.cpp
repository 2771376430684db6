/*
 * Runs the label model functions on real files: recognising a standard model, copying, deleting,
 * renaming and reading names. Each test gets its own temporary folder with one standard model in
 * it, and messages go to a recording hook. The rename receives its name prompt as a function, so a
 * test can answer it without a window. A model has a file name and a name stored inside the file,
 * and the tests check both, since an operation can change one without the other.
 */
#include "shared/routines/reports/label_model_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/report/report_definition.h"
#include "platform/report/report_json.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::shared;

namespace {

// A label model: one page with one text, and the report's name.
void gravaModelo(const QString &caminho, const QString &nome)
{
    // nome is stored inside the file and is independent of the file name; an empty one makes
    // readers fall back on the file name.
    platform::report::Report r;
    r.name = nome;
    r.addPage("Page1")
        .addBand(platform::report::BandKind::MasterData, "MDEtiqueta", 40)
        .addText("MMNome", 0, 0, 100, 20, "[NOME]");
    platform::report::saveReport(r, caminho);
}

class LabelModels : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without a folder no test can work, so the set-up stops here.
        ASSERT_TRUE(pasta.isValid());
        hook = test::RecordingMessageHook::install();
        padrao = arquivo("Etiqueta_Kv.fr3");
        gravaModelo(padrao, "Etiqueta padrão");
    }
    QString arquivo(const QString &nome) const { return pasta.path() + "/" + nome; }
    // Sorted by name, so expected lists are alphabetical. Comparing the whole folder also reveals
    // a file left over or created by mistake.
    QStringList arquivos() const { return QDir(pasta.path()).entryList(QDir::Files, QDir::Name); }

    // Deletes the folder and its files when the fixture is destroyed after each test.
    QTemporaryDir pasta;
    std::shared_ptr<test::RecordingMessageHook> hook;
    QString padrao;
};

// Answers the name prompt with a fixed text and records what was asked.
struct Resposta
{
    QString texto;
    QStringList perguntas;
    PerguntaNomeModelo funcao()
    {
        // The function keeps a pointer to this object, so the Resposta must outlive the rename
        // call.
        return [this](QString &valor, const QString &titulo, const QString &pergunta) {
            // valor still holds the proposed name at this point, so it has to be recorded before
            // the answer replaces it.
            perguntas << titulo + "|" + pergunta + "|" + valor;
            valor = texto;
        };
    }
};

} // namespace

TEST_F(LabelModels, StandardModelsAreMarkedByTheirName)
{
    // The mark is "_Kv" directly before the extension, in exactly this case. "_kv" does not count,
    // nor does "_Kv_2", so a numbered copy of a standard model is a user model.
    EXPECT_TRUE(EhModeloPadrao("Etiqueta_Kv.fr3"));
    EXPECT_TRUE(EhModeloPadrao("/modelos/Gondola_Kv.fr3"));
    EXPECT_FALSE(EhModeloPadrao("Etiqueta_kv.fr3"));
    EXPECT_FALSE(EhModeloPadrao("Etiqueta_Kv_2.fr3"));
    EXPECT_FALSE(EhModeloPadrao("Etiqueta.fr3"));
}

TEST_F(LabelModels, CopyingTheStandardModelTwiceGivesTwoNamedCopies)
{
    // The first copy drops the mark. Once Etiqueta.fr3 exists, later copies keep the full base
    // name and count from 2.
    const QString primeira = DuplicaModeloEtiqueta(padrao);
    EXPECT_EQ(primeira, arquivo("Etiqueta.fr3"));
    const QString segunda = DuplicaModeloEtiqueta(padrao);
    EXPECT_EQ(segunda, arquivo("Etiqueta_Kv_2.fr3"));
    EXPECT_EQ(DuplicaModeloEtiqueta(padrao), arquivo("Etiqueta_Kv_3.fr3"));
    // The copies store a name taken from their own file name, with blanks for underscores, while
    // the source keeps its name.
    EXPECT_EQ(NomeModeloRelatorio(padrao), "Etiqueta padrão");
    EXPECT_EQ(NomeModeloRelatorio(primeira), "Etiqueta");
    EXPECT_EQ(NomeModeloRelatorio(segunda), "Etiqueta Kv 2");
    // A user model's copy.
    EXPECT_EQ(DuplicaModeloEtiqueta(primeira), arquivo("Etiqueta_2.fr3"));
    // A missing source copies nothing.
    EXPECT_TRUE(DuplicaModeloEtiqueta(arquivo("Nenhum.fr3")).isEmpty());
    EXPECT_EQ(arquivos(), (QStringList{"Etiqueta.fr3", "Etiqueta_2.fr3", "Etiqueta_Kv.fr3",
                                       "Etiqueta_Kv_2.fr3", "Etiqueta_Kv_3.fr3"}));
}

TEST_F(LabelModels, CopiesAreDeletedAfterTheQuestionAndTheStandardModelNever)
{
    const QString copia = DuplicaModeloEtiqueta(padrao);
    const QString segunda = DuplicaModeloEtiqueta(padrao);

    // The refusal shows a message and asks nothing, so it uses up no answer.
    EXPECT_FALSE(ExcluiModeloEtiqueta(padrao));
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_EQ(hook->entries()[0].text, "Não é possível excluir um modelo padrão");
    EXPECT_TRUE(QFile::exists(padrao));

    // The answers serve three calls in order: No keeps the first copy, Yes deletes it, and the
    // last Yes deletes the second.
    hook->answers = {platform::AnswerNo, platform::AnswerYes, platform::AnswerYes};
    EXPECT_FALSE(ExcluiModeloEtiqueta(copia));
    EXPECT_TRUE(QFile::exists(copia));
    // The hook is not cleared, so the refusal stays at index 0 and the question is at index 1.
    ASSERT_EQ(hook->entries().size(), 2u);
    EXPECT_TRUE(hook->entries()[1].question);
    EXPECT_EQ(hook->entries()[1].text, "Tem certeza que deseja excluir o modelo \"" + copia +
                                           "\".\rATENÇÃO: Esta ação não pode ser desfeita.");
    EXPECT_EQ(hook->entries()[1].caption, "Atenção");
    EXPECT_EQ(hook->entries()[1].flags, platform::MbYesNo | platform::MbIconQuestion);
    EXPECT_TRUE(ExcluiModeloEtiqueta(copia));
    EXPECT_TRUE(ExcluiModeloEtiqueta(segunda));
    EXPECT_EQ(arquivos(), QStringList{"Etiqueta_Kv.fr3"});
}

TEST_F(LabelModels, CopiesAreRenamedAndTheStandardModelIsRefused)
{
    const QString copia = DuplicaModeloEtiqueta(padrao);
    const QString segunda = DuplicaModeloEtiqueta(padrao);
    Resposta resposta{"Gôndola grande"};

    EXPECT_TRUE(RenomeiaModeloEtiqueta(padrao, "", resposta.funcao()).isEmpty());
    EXPECT_EQ(hook->texts().last(), "Não é possível renomear um relatório padrão.");
    // The standard model is refused before the prompt appears.
    EXPECT_TRUE(resposta.perguntas.isEmpty());

    EXPECT_EQ(RenomeiaModeloEtiqueta(copia, "", resposta.funcao()), arquivo("Gôndola grande.fr3"));
    // The proposal is the file name without its extension; for the second copy below it keeps the
    // underscores.
    EXPECT_EQ(resposta.perguntas.last(), "Renomear|Informe o novo nome da etiqueta |Etiqueta");
    EXPECT_EQ(NomeModeloRelatorio(arquivo("Gôndola grande.fr3")), "Gôndola grande");

    resposta.texto = "Prateleira";
    EXPECT_EQ(RenomeiaModeloEtiqueta(segunda, "", resposta.funcao()), arquivo("Prateleira.fr3"));
    EXPECT_EQ(resposta.perguntas.last(), "Renomear|Informe o novo nome da etiqueta |Etiqueta_Kv_2");
    EXPECT_EQ(arquivos(), (QStringList{"Etiqueta_Kv.fr3", "Gôndola grande.fr3", "Prateleira.fr3"}));
}

TEST_F(LabelModels, APrefixIsKeptAndAskedAfter)
{
    const QString caixa = arquivo("ETQ_Caixa.fr3");
    gravaModelo(caixa, "Caixa");
    Resposta resposta{"Gaveta"};
    // The prefix is taken off the proposal, shown at the end of the question and put back in the
    // file name. "ETQ_Caixa" is offered as "Caixa", and the answer "Gaveta" gives ETQ_Gaveta.fr3
    // with the stored name "Gaveta".
    EXPECT_EQ(RenomeiaModeloEtiqueta(caixa, "ETQ_", resposta.funcao()), arquivo("ETQ_Gaveta.fr3"));
    EXPECT_EQ(resposta.perguntas.last(), "Renomear|Informe o novo nome da etiqueta ETQ_|Caixa");
    EXPECT_EQ(NomeModeloRelatorio(arquivo("ETQ_Gaveta.fr3")), "Gaveta");
}

TEST_F(LabelModels, TheSameNameACancelledPromptOrABadNameRenameNothing)
{
    const QString copia = DuplicaModeloEtiqueta(padrao);
    Resposta mesma{"Etiqueta"};
    EXPECT_TRUE(RenomeiaModeloEtiqueta(copia, "", mesma.funcao()).isEmpty());
    // A prompt that leaves the proposal (cancelled) is the same name.
    EXPECT_TRUE(
        RenomeiaModeloEtiqueta(copia, "", [](QString &, const QString &, const QString &) {}).isEmpty());
    EXPECT_TRUE(hook->texts().isEmpty());

    // Names that lead to another folder are refused, and so is a blank one; each leaves a message
    // and renames nothing.
    for (const char *ruim : {"../fora", "sub/pasta", "..", "  "}) {
        Resposta resposta{ruim};
        EXPECT_TRUE(RenomeiaModeloEtiqueta(copia, "", resposta.funcao()).isEmpty()) << ruim;
        EXPECT_TRUE(hook->texts().last().startsWith("Nome de etiqueta inválido")) << ruim;
    }
    EXPECT_EQ(arquivos(), (QStringList{"Etiqueta.fr3", "Etiqueta_Kv.fr3"}));
    EXPECT_FALSE(QFile::exists(pasta.path() + "/../fora.fr3"));
}

TEST_F(LabelModels, AFailedMoveKeepsTheOldFileAndReturnsNothing)
{
    const QString copia = DuplicaModeloEtiqueta(padrao);
    // The target name is already taken, so the move fails. Both files must then keep their
    // content, including the name stored in each.
    gravaModelo(arquivo("Ocupado.fr3"), "Ocupado");
    Resposta resposta{"Ocupado"};
    EXPECT_TRUE(RenomeiaModeloEtiqueta(copia, "", resposta.funcao()).isEmpty());
    EXPECT_EQ(hook->texts().last(),
              "Não foi possível renomear o modelo \"Etiqueta.fr3\" para \"Ocupado.fr3\".");
    EXPECT_TRUE(QFile::exists(copia));
    EXPECT_EQ(NomeModeloRelatorio(copia), "Etiqueta");
    EXPECT_EQ(NomeModeloRelatorio(arquivo("Ocupado.fr3")), "Ocupado");
}

TEST_F(LabelModels, AModelWithoutANameReadsAsItsFileName)
{
    const QString minha = arquivo("Minha_etiqueta.fr3");
    gravaModelo(minha, "");
    EXPECT_EQ(NomeModeloRelatorio(minha), "Minha etiqueta");

    // A file that is no definition of ours reads as having no name, and is not touched by a rename.
    const QString estranho = arquivo("Outro_modelo.fr3");
    QFile f(estranho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<?xml version=\"1.0\"?><TfrxReport/>");
    // Closed so that the content is on disk before the functions read it; the same object is
    // opened again later to compare the bytes.
    f.close();
    EXPECT_EQ(NomeModeloRelatorio(estranho), "Outro modelo");
    EXPECT_FALSE(RenomeiaRelatorioFR(estranho, "Novo"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "<?xml version=\"1.0\"?><TfrxReport/>");

    // The new name may come as a file name: the extension is dropped and the underscore reads as a
    // blank. The file itself stays at its old path.
    EXPECT_TRUE(RenomeiaRelatorioFR(minha, "Nova_etiqueta.fr3"));
    EXPECT_EQ(NomeModeloRelatorio(minha), "Nova etiqueta");
}

// The printer check of a printed invoice series over a local settings file.
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "backoffice/documents/sale/rules/impressora_serie.h"

using namespace tavil::backoffice::sale_form;

namespace {

const QString kSemImpressora = QStringLiteral(
    "Nenhuma impressora configurada para a impressão dessa série/modelo.\r\rUtilize o cadastro de parâmetros "
    "para informa-la.");
const QString kNaoMatricial = QStringLiteral(
    "A impressora configurada para a impressão dessa série/modelo deve ser do tipo matricial.\r\rUtilize o "
    "cadastro de parâmetros para informa-la.");

TEST(ImpressoraSerie, DotMatrixPrinterOfTheSeries)
{
    struct Caso
    {
        const char *ini;
        int serie;
        int impressora;
        const QString *aviso;
    };
    const QString nenhum;
    const Caso casos[] = {
        // no file, or the series in neither section
        {nullptr, 3, 0, &kSemImpressora},
        {"[Nota Fiscal 1]\nNumero=4\nImpressora=1\n[Impressora 01]\nTipo=Matricial\n", 3, 0, &kSemImpressora},
        // the first section names it, a dot-matrix printer
        {"[Nota Fiscal 1]\nNumero=3\nImpressora=1\n[Impressora 01]\nTipo=Matricial\n", 3, 1, &nenhum},
        // the second section, a laser printer
        {"[Nota Fiscal 1]\nNumero=4\nImpressora=1\n[Nota Fiscal 2]\nNumero=3\nImpressora=12\n"
         "[Impressora 12]\nTipo=Laser\n",
         3, 12, &kNaoMatricial},
        // the first names the series without a printer: the second is tried
        {"[Nota Fiscal 1]\nNumero=3\nImpressora=0\n[Nota Fiscal 2]\nNumero=3\nImpressora=2\n"
         "[Impressora 02]\nTipo=Matricial\n",
         3, 2, &nenhum},
        // a printer without a kind is not a dot-matrix one
        {"[Nota Fiscal 1]\nNumero=3\nImpressora=5\n", 3, 5, &kNaoMatricial},
    };
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    int n = 0;
    for (const Caso &c : casos) {
        const QString arquivo = pasta.filePath(QStringLiteral("tavil_local_%1.ini").arg(n++));
        if (c.ini) {
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.ini);
        }
        SCOPED_TRACE(c.ini ? c.ini : "(no file)");
        EXPECT_EQ(ImpressoraDaSerie(arquivo, c.serie), c.impressora);
        EXPECT_EQ(AvisoImpressoraSerie(arquivo, c.serie), *c.aviso);
    }
}

} // namespace

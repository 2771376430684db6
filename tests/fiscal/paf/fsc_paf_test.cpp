/*
 * Runs the PAF register writer end to end, from filled record blocks to the file on disk. Most
 * cases turn on the NFC-e layout, fill the blocks, save under a temporary folder and compare the
 * result with expected bytes. They also pin down what a save does to the object: success empties
 * the records, while a failure keeps them and leaves the earlier file untouched. The remaining
 * cases cover how a file name is resolved, what a layout change does to records, and the separate
 * DAV control file.
 */
#include "fiscal/paf/fsc_paf.h"

#include "platform/core/program_folder.h"

#include "paf_test_apoio.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace tavil::fiscal::paf;
using paf_teste::dec;
using paf_teste::dia;
using paf_teste::ler;
using tavil::platform::Currency;
using tavil::platform::TDateTime;

namespace {

const QString kGolden = QStringLiteral(TAVIL_SOURCE_DIR "/tests/fiscal/paf/golden/");
const QString kCnpj = "11222333000181";

// One record in every block the register file carries.
void preenche(TFscPAF &paf)
{
    paf.PAF_U.RegistroU1 = {"SC", kCnpj, "251234567", "", "MERCADO BOA VISTA LTDA", false};
    auto &a = paf.PAF_A.RegistroA2.New();
    a.DT = dia(2024, 3, 5);
    a.MEIO_PGTO = "DINHEIRO";
    a.TIPO_DOC = "1";
    a.VL = dec("19,9");
    paf.PAF_P.RegistroP1.CNPJ = kCnpj;
    auto &p = paf.PAF_P.RegistroP2.New();
    p = {true, "7", "", "96081000", "CANETA AZUL", "UN", "A", "T", "T", dec("17"), dec("1,5")};
    paf.PAF_E.RegistroE1.CNPJ = kCnpj;
    auto &e = paf.PAF_E.RegistroE2.New();
    e.COD_MERC = "7";
    e.NCM = "96081000";
    e.DESC_MERC = "CANETA AZUL";
    e.UN_MED = "UN";
    e.QTDE_EST = dec("98");
    e.DATAEMISSAO = dia(2024, 4, 1);
    e.DATAESTOQUE = dia(2024, 4, 1);
    paf.PAF_D.RegistroD1.CNPJ = kCnpj;
    auto &d = paf.PAF_D.RegistroD2.New();
    // Written out to the full 13 columns of the field, zeros first and then three blanks, because
    // the DAV number is handled as text.
    d.NUM_DAV = "0000000057   ";
    d.DT_DAV = dia(2024, 3, 5);
    d.TIT_DAV = "ORCAMENTO";
    d.VLT_DAV = dec("3");
    auto &d3 = d.RegistroD3.New();
    d3.NUM_ITEM = 1;
    d3.DT_INCLUSAO = dia(2024, 3, 5);
    d3.COD_ITEM = "7";
    d3.DESC_ITEM = "CANETA AZUL";
    d3.QTDE_ITEM = dec("2");
    d3.UNI_ITEM = "UN";
    d3.VL_UNIT = dec("1,5");
    d3.DEC_VL_UNIT = 2;
    d3.SIT_TRIB = "T";
    d3.ALIQ = dec("17");
    auto &s = paf.PAF_S.RegistroS2.New();
    s.CNPJ = kCnpj;
    s.DT_ABER = dia(2024, 3, 5, 12, 30);
    s.NUM_MESA = "4";
    s.VL_TOT = dec("4,75");
    auto &s3 = s.RegistroS3.New();
    s3.COD_ITEM = "9";
    s3.DESC_ITEM = "CAFÉ";
    s3.QTDE_ITEM = dec("1");
    s3.UNI_ITEM = "UN";
    s3.VL_UNIT = dec("4,75");
    s3.NUM_MESA = "4";
    auto &j = paf.PAF_J.RegistroJ1.New();
    j.CNPJ = kCnpj;
    j.DATA_EMISSAO = dia(2024, 3, 5);
    j.SUBTOTAL = dec("19,9");
    j.VALOR_LIQUIDO = dec("19,9");
    j.TIPOEMISSAO = "1";
    j.CHAVE_NF = "42240311222333000181650010000001231000001234";
    j.NUMERO_NOTA = "123";
    j.SERIE_NOTA = "1";
    auto &j2 = j.RegistroJ2.New();
    // The item repeats the date, number, series and key of its document, so both lines describe
    // the same note.
    j2.DATA_EMISSAO = j.DATA_EMISSAO;
    j2.NUMERO_ITEM = "1";
    j2.CODIGO_PRODUTO = "7";
    j2.DESCRICAO = "CANETA AZUL";
    j2.QUANTIDADE = dec("1");
    j2.UNIDADE = "UN";
    j2.VALOR_UNITARIO = dec("19,9");
    j2.VALOR_LIQUIDO = dec("19,9");
    j2.TOTALIZADOR_PARCIAL = "T1700";
    j2.CASAS_DECIMAIS_QTDE = "3";
    j2.CASAS_DECIMAIS_VAL_UNIT = "2";
    j2.NUMERO_NOTA = "123";
    j2.SERIE_NOTA = "1";
    j2.CHAVE_NF = j.CHAVE_NF;
}

// Call this before filling records: switching a new object to the NFC-e layout empties whatever it
// already holds, so the reverse order would save a file without the test data.
TFscPAF &configurado(TFscPAF &paf)
{
    paf.SetLayout(TLayoutPAF::lpPAFNFCe);
    paf.SetTrimString(true);
    paf.AssinarArquivo = false;
    return paf;
}

} // namespace

TEST(FscPAF, RegisterFileInBlockOrderEqualsGoldenFile)
{
    QTemporaryDir dir;
    TFscPAF paf;
    configurado(paf);
    preenche(paf);
    paf.Path = dir.path();
    const TResultadoArquivoPAF r = paf.SaveToFile_RegistrosPAF("RegistrosPAFNFCe.txt");
    EXPECT_EQ(r.Arquivo, dir.filePath("RegistrosPAFNFCe.txt"));
    EXPECT_TRUE(r.Mensagens.isEmpty()) << r.Mensagens.join('\n').toStdString();
    EXPECT_EQ(ler(r.Arquivo), ler(kGolden + "registros_paf/RegistrosPAFNFCe.txt"));
    // A successful save consumes the records; a caller that wants a second file has to fill the
    // blocks again.
    EXPECT_TRUE(paf.PAF_J.RegistroJ1.Vazia());
    // The .tmp name next to the target must be gone once the save has ended.
    EXPECT_FALSE(QFile::exists(r.Arquivo + ".tmp"));
}

TEST(FscPAF, EmptyPeriodHoldsOnlyU1AndReplacesTheOldFile)
{
    QTemporaryDir dir;
    // The folders sub/pasta do not exist yet, so the save has to create them.
    const QString nome = dir.filePath("sub/pasta/RegistrosPAFNFCe.txt");
    TFscPAF paf;
    configurado(paf);
    preenche(paf);
    paf.SaveToFile_RegistrosPAF(nome);
    // The first save emptied the blocks, so U1 is filled again and nothing else is. The second
    // save must therefore give a single line and drop the old content instead of adding to it.
    paf.PAF_U.RegistroU1 = {"SC", kCnpj, "251234567", "", "LOJA", false};
    paf.SaveToFile_RegistrosPAF(nome);
    // The state registration has 9 digits in 14 columns, hence 5 blanks; the empty field after it
    // gives 14 more. The name is the last field and loses its padding.
    EXPECT_EQ(ler(nome), ("U1" + kCnpj + "251234567     " + QString(14, u' ') + "LOJA\r\n").toLatin1());
}

TEST(FscPAF, ValueThatDoesNotFitLeavesNoFileAndKeepsRecords)
{
    QTemporaryDir dir;
    const QString nome = dir.filePath("RegistrosPAFNFCe.txt");
    QFile antigo(nome);
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("antigo\r\n");
    antigo.close();
    TFscPAF paf;
    configurado(paf);
    preenche(paf);
    // With two decimals this amount needs 13 + 2 = 15 digits, one more than the 14 columns of
    // SUBTOTAL.
    paf.PAF_J.RegistroJ1.Items(0).SUBTOTAL = dec("1234567890123,45");
    try {
        paf.SaveToFile_RegistrosPAF(nome);
        FAIL() << "sem erro";
    } catch (const EFscTXTClassErro &e) {
        EXPECT_EQ(e.Mensagem(),
                  "Registro J1, campo SUBTOTAL: o valor 1234567890123,45 não cabe em 14 posições.");
    }
    // The failure comes after the blocks were filled and the target existed, so this proves that
    // neither the old file nor the records are lost and that the user can correct the value and
    // save again.
    EXPECT_EQ(ler(nome), "antigo\r\n");
    EXPECT_FALSE(QFile::exists(nome + ".tmp"));
    EXPECT_FALSE(paf.PAF_J.RegistroJ1.Vazia());
}

TEST(FscPAF, FileNameRules)
{
    QTemporaryDir dir;
    // The program folder is state shared by the whole process. It is set here so that a bare name
    // resolves into the temporary folder, and reset at the end so later tests do not inherit a
    // deleted path.
    tavil::platform::setProgramFolder(dir.path());
    TFscPAF paf;
    configurado(paf);
    EXPECT_EQ(paf.ResolveCaminhoArquivo(" ControleDAV.txt "), QDir(dir.path()).filePath("ControleDAV.txt"));
    try {
        paf.ResolveCaminhoArquivo("  ");
        FAIL() << "sem erro";
    } catch (const EFscTXTClassErro &e) {
        EXPECT_EQ(e.Mensagem(), "Caminho ou nome do arquivo não informado!");
    }
    // No folder can be created under /proc, so this path stands for a target that cannot be
    // prepared.
    EXPECT_THROW(paf.ResolveCaminhoArquivo("/proc/nao/pode/x.txt"), EFscTXTClassErro);
    tavil::platform::setProgramFolder(QString());
}

TEST(FscPAF, LayoutChangeEmptiesRecordsSameLayoutKeepsThem)
{
    TFscPAF paf;
    preenche(paf);
    // The records survive this call because a new object already has this layout; the next call is
    // a real change and empties them, U1 included.
    paf.SetLayout(TLayoutPAF::lpPAFECF);
    EXPECT_FALSE(paf.PAF_A.RegistroA2.Vazia());
    paf.SetLayout(TLayoutPAF::lpPAFNFCe);
    EXPECT_TRUE(paf.PAF_A.RegistroA2.Vazia());
    EXPECT_TRUE(paf.PAF_U.RegistroU1.CNPJ.isEmpty());
}

TEST(FscPAF, DavControlFile)
{
    QTemporaryDir dir;
    TFscPAF paf;
    configurado(paf);
    paf.PAF_V.RegistroV1 = {"SC", kCnpj, "", "", "LOJA", false};
    paf.PAF_V.RegistroV4.DATA = dia(2024, 4, 1, 8, 0);
    const TResultadoArquivoPAF r = paf.SaveToFile_V(dir.filePath("ControleDAV.txt"));
    // The two empty registrations take 14 blanks each, 28 together. V4 carries the day without the
    // 08:00, and with no V2 or V3 records the file goes straight from V1 to V4.
    EXPECT_EQ(ler(r.Arquivo), ("V1" + kCnpj + QString(28, u' ') + "LOJA\r\nV401042024\r\n").toLatin1());
}

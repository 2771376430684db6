/*
 * Fixes the exact column layout of the lines that the PAF blocks produce. Each test fills the
 * records of one block, calls its write method and compares the lines collected in Conteudo, often
 * with their total length as well. The write methods sort records, put parent lines before the
 * lines of their children, and use question marks in one chosen field to flag a record that is not
 * valid. Faults in the CNPJ are reported in Mensagens without stopping the output.
 */
#include "fiscal/paf/paf_blocos.h"

#include "paf_test_apoio.h"

#include <gtest/gtest.h>

using namespace tavil::fiscal::paf;
using paf_teste::dec;
using paf_teste::dia;
using paf_teste::ler;
using tavil::platform::Currency;
using tavil::platform::TDateTime;

namespace {

const QString kCnpj = "11222333000181";

// Trimming cuts the blanks at the end of a line, so expected lines stop at their last filled
// column. The block is returned by reference and must outlive the call.
template <typename W> W &ligado(W &w)
{
    w.TrimString = true;
    return w;
}

// Blank and zero runs are spelled out by count, so that column widths can be added up from the
// expected text.
QString b(int n)
{
    return QString(n, u' ');
}
QString z(int n)
{
    return QString(n, u'0');
}

} // namespace

TEST(PafBlocoU, U1LineAndMarkedName)
{
    TPAF_U w;
    ligado(w);
    w.RegistroU1 = {"SC", kCnpj, "251234567", "1234", "LOJA DO ZE", false};
    w.WriteRegistroU1();
    // Writing again adds a second line to the same buffer, so the plain and the flagged form can
    // be compared.
    w.RegistroU1.InclusaoExclusao = true;
    w.WriteRegistroU1();
    ASSERT_EQ(w.Conteudo.size(), 2);
    const QString inicio = "U1" + kCnpj + "251234567" + b(5) + "1234" + b(10);
    EXPECT_EQ(w.Conteudo[0], inicio + "LOJA DO ZE");
    // The flag replaces the blanks inside the name and its padding. The 10 letters plus 40 marks
    // fill the 50 columns, and since marks are not trimmed the full width shows: 2 + 14 + 14 + 14
    // + 50 = 94.
    EXPECT_EQ(w.Conteudo[1], inicio + "LOJA?DO?ZE" + QString(40, u'?'));
    EXPECT_EQ(w.Conteudo[1].size(), 94);
    EXPECT_TRUE(w.Mensagens.isEmpty());
}

TEST(PafBlocoU, PunctuatedCnpjIsCutInU1AndCleanInV1)
{
    TPAF_U u;
    ligado(u);
    u.RegistroU1.CNPJ = "11.222.333/0001-81";
    u.RegistroU1.RAZAOSOCIAL = "X";
    u.WriteRegistroU1();
    // U1 takes the text as given and keeps its first 14 characters, so punctuation pushes the last
    // digits out. V1 strips the punctuation first and keeps the whole number. Callers must
    // therefore hand U1 bare digits.
    EXPECT_EQ(u.Conteudo[0].mid(2, 14), "11.222.333/000");
    TPAF_V v;
    ligado(v);
    v.RegistroV1 = {"SC", "11.222.333/0001-81", "", "", "", false};
    v.WriteRegistroV1(TLayoutPAF::lpPAFNFCe);
    EXPECT_EQ(v.Conteudo[0], "V1" + kCnpj);
}

TEST(PafBlocoV, ControlFileLines)
{
    TPAF_V w;
    ligado(w);
    w.RegistroV1 = {"SC", kCnpj, "251.234.567", "12/34", "CONFECÇÕES SÃO JOÃO", false};
    auto &v2 = w.RegistrosV2.New();
    v2.DATA = dia(2024, 3, 5);
    v2.DAV = 57;
    auto &v3 = w.RegistrosV3.New();
    v3.DATA = dia(2024, 3, 6, 10, 0);
    // Thirteen digits fill the DAV column exactly, while 57 is padded with zeros up to the same
    // width.
    v3.DAV = 1234567890123;
    w.RegistroV4.DATA = dia(2024, 4, 1, 9, 30);
    // This one call writes V1 to V4. V1 also loses punctuation in the registrations and accents in
    // the name, and the dates drop their time of day.
    w.WriteRegistroV1(TLayoutPAF::lpPAFNFCe);
    const QStringList esperado = {"V1" + kCnpj + "251234567" + b(5) + "1234" + b(10) + "CONFECCOES SAO JOAO",
                                  "V2050320240000000000057", "V3060320241234567890123", "V401042024"};
    EXPECT_EQ(w.Conteudo, esperado);
    EXPECT_EQ(w.Conteudo[1].size(), 23);
    EXPECT_EQ(w.Conteudo[3].size(), 10);
}

TEST(PafBlocoA, A2SortedAndMarked)
{
    TPAF_A w;
    ligado(w);
    auto &a = w.RegistroA2.New();
    a.DT = dia(2024, 3, 2);
    a.MEIO_PGTO = "DINHEIRO";
    a.TIPO_DOC = "1";
    a.VL = dec("150,5");
    auto &c = w.RegistroA2.New();
    // Added second but dated a day earlier, so it must come out first.
    c.DT = dia(2024, 3, 1);
    c.MEIO_PGTO = "CARTAO DE CREDITO";
    c.TIPO_DOC = "1";
    c.VL = dec("10");
    c.RegistroValido = false;
    w.WriteRegistroA2(TLayoutPAF::lpPAFNFCe);
    ASSERT_EQ(w.Conteudo.size(), 2);
    // The flag goes into the payment method. The amount 10 becomes 000000001000 with two decimals,
    // and the zeros that close the line keep the 14 blanks before them from being trimmed.
    EXPECT_EQ(w.Conteudo[0], "A220240301CARTAO?DE?CREDITO????????1000000001000" + b(14) + z(10));
    EXPECT_EQ(w.Conteudo[0].size(), 72);
    EXPECT_EQ(w.Conteudo[1], "A220240302DINHEIRO" + b(17) + "1000000015050" + b(14) + z(10));
}

TEST(PafBlocoP, P2LineSortedAndMessages)
{
    TPAF_P w;
    ligado(w);
    auto &p = w.RegistroP2.New();
    p = {true, "B10", "0100100", "22030000", "CERVEJA LATA", "UN", "A", "T", "T", dec("18"), dec("4,99")};
    auto &q = w.RegistroP2.New();
    q = {false, "a1", "", "", "PAO", "UN", "A", "P", "F", Currency(), dec("0,5")};
    w.WriteRegistroP2(TLayoutPAF::lpPAFNFCe);
    ASSERT_EQ(w.Conteudo.size(), 2);
    EXPECT_EQ(w.Conteudo[0], "P2" + z(14) + "a1" + b(12) + b(7) + b(8) + "PAO" + b(47) + "UN????" + "APF" +
                                 "0000" + "00000000000050");
    EXPECT_EQ(w.Conteudo[1], "P2" + z(14) + "B10" + b(11) + "0100100" + "22030000" + "CERVEJA LATA" + b(38) +
                                 "UN" + b(4) + "ATT" + "1800" + "00000000000499");
    EXPECT_EQ(w.Conteudo[1].size(), 122);
    // With no CNPJ in P1 the column is filled with zeros and both lines are still written; the
    // message appears once, not once per product.
    EXPECT_EQ(w.Mensagens, QStringList{"(P1) Não tem CNPJ"});
}

TEST(PafBlocoE, E2SignAndDates)
{
    TPAF_E w;
    ligado(w);
    // The last digit breaks the check-digit rule, which leads to a message, yet the number goes
    // into the lines unchanged.
    w.RegistroE1.CNPJ = "11222333000180";
    auto &e = w.RegistroE2.New();
    e.COD_MERC = "1";
    e.DESC_MERC = "ARROZ";
    e.UN_MED = "KG";
    e.QTDE_EST = dec("-2,5");
    e.DATAEMISSAO = dia(2024, 4, 1);
    e.DATAESTOQUE = dia(2024, 3, 31);
    auto &f = w.RegistroE2.New();
    f.COD_MERC = "2";
    f.DESC_MERC = "FEIJAO";
    f.UN_MED = "KG";
    f.DATAESTOQUE = dia(2024, 3, 31);
    w.WriteRegistroE2(TLayoutPAF::lpPAFNFCe);
    const QString inicio = "E2" + QString("11222333000180");
    // The sign has a column of its own, followed by nine digits with three decimals: -2,5 gives
    // -000002500.
    EXPECT_EQ(w.Conteudo[0], inicio + "1" + b(13) + b(15) + "ARROZ" + b(45) + "KG" + b(4) + "-000002500" +
                                 "2024040120240331");
    EXPECT_EQ(w.Conteudo[0].size(), 127);
    // A quantity left unset is written as zero with a plus sign. The missing issue date leaves
    // eight blanks, so the stock date stays in its column.
    EXPECT_EQ(w.Conteudo[1], inicio + "2" + b(13) + b(15) + "FEIJAO" + b(44) + "KG" + b(4) + "+000000000" +
                                 b(8) + "20240331");
    EXPECT_EQ(w.Mensagens, QStringList{"(E2) ESTOQUE: O CNPJ \"11222333000180\" digitado é inválido!"});
}

TEST(PafBlocoD, DavOrderItemsAndChanges)
{
    TPAF_D w;
    ligado(w);
    w.RegistroD1.CNPJ = kCnpj;
    // Added as 10, 9, 100 and expected as 9, 10, 100. The numbers are zero-filled to the same
    // length, so text order and numeric order agree.
    for (const char *n : {"0000000010   ", "0000000009   ", "0000000100   "}) {
        auto &d = w.RegistroD2.New();
        d.NUM_DAV = n;
        d.DT_DAV = dia(2024, 3, 5);
        d.TIT_DAV = "PEDIDO";
        d.VLT_DAV = dec("25");
        d.NOME_CLIENTE = "MARIA";
        d.CPF_CNPJ = "12345678909";
    }
    // Index 1 is the order of insertion, so this is DAV 9; sorting happens when the block is
    // written.
    auto &d9 = w.RegistroD2.Items(1);
    auto &i2 = d9.RegistroD3.New();
    i2.NUM_ITEM = 2;
    i2.DT_INCLUSAO = dia(2024, 3, 5);
    i2.COD_ITEM = "7";
    i2.DESC_ITEM = "CANETA AZUL";
    i2.QTDE_ITEM = dec("2");
    i2.DEC_QTDE_ITEM = 3;
    i2.UNI_ITEM = "UN";
    i2.VL_UNIT = dec("1,5");
    i2.DEC_VL_UNIT = 2;
    i2.SIT_TRIB = "T";
    i2.ALIQ = dec("17");
    i2.IND_CANC = "";
    i2.RegistroValido = false;
    auto &i1 = d9.RegistroD3.New();
    // Reads i2 after another New on the same list, so the list must keep earlier references valid
    // when it grows.
    i1 = i2;
    i1.NUM_ITEM = 1;
    i1.IND_CANC = "S";
    i1.RegistroValido = true;
    auto &c = d9.RegistroD4.New();
    // Copies just the fields that D3 and D4 share through their base; the DAV number, change time
    // and change type are set separately below.
    static_cast<TRegistroD_Base &>(c) = i1;
    c.NUM_DAV = d9.NUM_DAV;
    c.DT_ALT = dia(2024, 3, 5, 10, 11, 12);
    c.TIP_ALT = "A";
    w.WriteRegistroD2(TLayoutPAF::lpPAFNFCe);
    ASSERT_EQ(w.Conteudo.size(), 6);
    // The customer's 11-digit CPF shares a 14-column field with the CNPJ and gets three leading
    // zeros.
    const QString d2 = "D2" + kCnpj + "%1" + b(3) + "20240305" + "PEDIDO" + b(24) + "00002500" + "MARIA" +
                       b(35) + "00012345678909";
    EXPECT_EQ(w.Conteudo[0], d2.arg("0000000009"));
    EXPECT_EQ(w.Conteudo[0].size(), 129);
    EXPECT_EQ(w.Conteudo[1], d2.arg("0000000010"));
    EXPECT_EQ(w.Conteudo[2], d2.arg("0000000100"));
    // D3 and D4 have the same middle columns and differ in what surrounds them. The closing 32
    // gives the decimals of quantity and unit price, so 2 is written as 0002000 and 1,5 ends in
    // 150.
    const auto item = [](const QString &descricao, const QString &cancelado) {
        return "7" + b(13) + descricao + "0002000" + "UN " + "00000000000150" + "T" + "1700" + cancelado +
               "32";
    };
    EXPECT_EQ(w.Conteudo[3], "D30000000009   20240305001" + item("CANETA AZUL" + b(89), "S"));
    EXPECT_EQ(w.Conteudo[3].size(), 172);
    // Item 2 was added first but follows item 1. Its flag fills the description, and the empty
    // cancel mark stays a blank because the decimals come after it.
    EXPECT_EQ(w.Conteudo[4], "D30000000009   20240305002" + item("CANETA?AZUL" + QString(89, u'?'), " "));
    EXPECT_EQ(w.Conteudo[4].size(), 172);
    EXPECT_EQ(w.Conteudo[5], "D40000000009   20240305101112" + item("CANETA AZUL" + b(89), "S") + "A");
    EXPECT_EQ(w.Conteudo[5].size(), 176);
}

TEST(PafBlocoS, AccountsSortedAndItemsMarkedOnTheirOwn)
{
    TPAF_S w;
    ligado(w);
    auto &tarde = w.RegistroS2.New();
    tarde.CNPJ = kCnpj;
    tarde.DT_ABER = dia(2024, 3, 5, 19, 0, 0);
    tarde.NUM_MESA = "12";
    tarde.VL_TOT = dec("30");
    tarde.COO_CM = "000123";
    auto &cedo = w.RegistroS2.New();
    cedo.CNPJ = kCnpj;
    cedo.DT_ABER = dia(2024, 3, 5, 12, 0, 0);
    cedo.NUM_MESA = "3";
    cedo.VL_TOT = dec("4,25");
    // Neither CNPJ nor opening time is set on the item; the S3 line takes both from its account.
    auto &i = cedo.RegistroS3.New();
    i.COD_ITEM = "55";
    i.DESC_ITEM = "SUCO";
    i.QTDE_ITEM = dec("2");
    i.UNI_ITEM = "UN";
    i.VL_UNIT = dec("2,125");
    i.NUM_MESA = "3";
    i.RegistroValido = false;
    w.WriteRegistroS2(TLayoutPAF::lpPAFNFCe);
    ASSERT_EQ(w.Conteudo.size(), 3);
    EXPECT_EQ(w.Conteudo[0], "S2" + kCnpj + "20240305120000" + "3" + b(12) + "0000000000425");
    EXPECT_EQ(w.Conteudo[0].size(), 56);
    // COO_CM is the last column. It adds six characters here, while the other account leaves it
    // empty and its line ends at 56.
    EXPECT_EQ(w.Conteudo[1], "S2" + kCnpj + "20240305190000" + "12" + b(11) + "0000000003000" + "000123");
    EXPECT_EQ(w.Conteudo[1].size(), 62);
    // The flag of the item marks the table number in S3 and leaves the S2 line of the account
    // alone. The price 2,125 rounds to the even digit and gives 212, and 02 says zero decimals for
    // the quantity and two for the price.
    EXPECT_EQ(w.Conteudo[2], "S3" + kCnpj + "20240305120000" + "3" + QString(12, u'?') + "55" + b(12) +
                                 "SUCO" + b(96) + "0000002" + "UN " + "00000212" + "02");
    EXPECT_EQ(w.Conteudo[2].size(), 177);
}

TEST(PafBlocoJ, DocumentsThenTheirItems)
{
    TPAF_J w;
    ligado(w);
    for (const char *serie : {"1", "2"}) {
        auto &j = w.RegistroJ1.New();
        j.CNPJ = kCnpj;
        j.DATA_EMISSAO = dia(2024, 3, 5);
        j.SUBTOTAL = dec("10");
        j.DESC_SUBTOTAL = dec("1");
        j.INDICADOR_DESC = "V";
        j.INDICADOR_ACRES = "V";
        j.VALOR_LIQUIDO = dec("9");
        j.TIPOEMISSAO = "1";
        j.CHAVE_NF = QString(44, u'4');
        j.NUMERO_NOTA = "77";
        j.SERIE_NOTA = serie;
        // Series 1 is flagged and series 2 is valid, which gives both forms in one run.
        j.RegistroValido = QString(serie) == "2";
        j.CPFCNPJ_CLIENTE = "";
        auto &it = j.RegistroJ2.New();
        // Deliberately different from the document's CNPJ: the J2 line must show the one from J1.
        it.CNPJ = "99999999999999";
        it.DATA_EMISSAO = j.DATA_EMISSAO;
        // Four digits for a three-column field, so the line holds 100.
        it.NUMERO_ITEM = "1000";
        it.CODIGO_PRODUTO = "7";
        it.DESCRICAO = "CANETA";
        it.QUANTIDADE = dec("1,5");
        it.UNIDADE = "UN";
        it.VALOR_UNITARIO = dec("6");
        it.VALOR_LIQUIDO = dec("9");
        it.TOTALIZADOR_PARCIAL = "T1800";
        it.CASAS_DECIMAIS_QTDE = "3";
        it.CASAS_DECIMAIS_VAL_UNIT = "2";
        it.NUMERO_NOTA = "77";
        it.SERIE_NOTA = serie;
        it.CHAVE_NF = j.CHAVE_NF;
    }
    w.WriteRegistroJ1(TLayoutPAF::lpPAFNFCe);
    ASSERT_EQ(w.Conteudo.size(), 4);
    const QString j1 = "J1" + kCnpj + "20240305" + "00000000001000" + "0000000000100" + "V" +
                       "0000000000000" + "V" + "00000000000900" + "1" + QString(44, u'4') + "0000000077";
    EXPECT_EQ(w.Conteudo[0], j1 + "1??" + z(14));
    EXPECT_EQ(w.Conteudo[0].size(), 152);
    EXPECT_EQ(w.Conteudo[1], j1 + "2  " + z(14));
    const QString j2 = "J2" + kCnpj + "20240305" + "100" + "7" + b(13) + "CANETA" + b(94) + "0000150" +
                       "UN " + "00000600" + "00000000" + "00000000" + "00000000000900" + "T1800  " + "32" +
                       "0000000077" + "@" + QString(44, u'4');
    // The @ holds the place of the series, the one column that differs between the two items. Item
    // lines come after both documents and do not take over the flag of theirs.
    EXPECT_EQ(w.Conteudo[2], QString(j2).replace("@", "1  "));
    EXPECT_EQ(w.Conteudo[2].size(), 255);
    EXPECT_EQ(w.Conteudo[3], QString(j2).replace("@", "2  "));
}

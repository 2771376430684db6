/*
 * Builds remittance files through the layout that LayoutRemessa picks for a wallet and compares
 * them, column by column, with lines put together by hand. Small builders adjust fixture wallets
 * per bank, and two drivers run a layout in its required order: abre(), titulo() per title, then
 * fecha(). Expected lines are joined from literals and the fillers sp() for blanks and zs() for
 * zeros, so the widths in one line must add up to 400 or 240. The tests share one set of dates in
 * which the station's day differs from the server's. The last tests check the table of standard
 * 400-column fields directly, without a layout.
 */
#include <gtest/gtest.h>

#include "backoffice/finance/bankfiles/cnab/layout_remessa.h"
#include "backoffice/finance/bankfiles/cnab/registros_cnab400.h"
#include "backoffice/finance/banks/febraban400.h"
#include "backoffice/finance/banks/registro_fixo.h"
#include "remessa_fixture.h"

using namespace tavil;
using namespace tavil::backoffice::bankfiles;
using namespace tavil::test::remessa;
using namespace Qt::StringLiterals;

namespace {

// The station's day is 30 December 2026, while the server's day shows up in the expected lines as
// 31 December. The gap is deliberate data: a layout that takes the wrong clock writes 301226
// instead of 311226, or the reverse, and fails. Equal days would hide that.
const TDatasRemessa kDatas{kDataServidor, kHoraServidor, QDate(2026, 12, 30)};

// Starts from the fixture's wallet and changes only the code and the width. A test that needs
// another interest, fine or occurrence must set it on the returned copy; what it leaves alone
// keeps the fixture's value.
TCarteiraRemessa itau(const char *codigo = "109")
{
    TCarteiraRemessa w = carteira("341");
    w.Carteira = QString::fromLatin1(codigo);
    w.Cnab = u"400"_s;
    return w;
}

// The transmission code "333" is short on purpose: the header must zero-fill it to twenty columns.
// The five protest days must come out as instruction "06" and as "05" in positions 392-393.
TCarteiraRemessa santander()
{
    TCarteiraRemessa w = carteira("033");
    w.Carteira = u"ECR"_s;
    w.TipoCart = u"101 - Rápida com registro"_s;
    w.Cnab = u"400"_s;
    w.CodTransmissao = u"333"_s;
    w.ProtestoDias = 5;
    return w;
}

// The agreement is zero-filled to twenty columns in the header. The branch "0718-5" loses its
// check digit in the detail ("00718"), whereas the Banco do Brasil lines keep it ("07185"). The
// interest of 3 is a monthly rate, spread over 30 days.
TCarteiraRemessa bradesco()
{
    TCarteiraRemessa w = carteira("237");
    w.Carteira = u"09"_s;
    w.TipoCart = u"CNAB 400"_s;
    w.Cnab = u"400"_s;
    w.Convenio = u"1234567"_s;
    w.Agencia = u"0718-5"_s;
    w.Juros = reais("3");
    w.ProtestoDias = 10;
    return w;
}

// The dash in the beneficiary code must vanish: "1234567-8" is written "12345678". The interest of
// 1.50 goes into the detail as an amount (150 cents) and is not multiplied by the title's value.
TCarteiraRemessa nordeste()
{
    TCarteiraRemessa w = carteira("004");
    w.Cnab = u"400"_s;
    w.CodCedente = u"1234567-8"_s;
    w.Aceite = u"S"_s;
    w.Juros = reais("1.50");
    return w;
}

// Linhas is the whole file in writing order, header at index 0 and the first title's detail at
// index 1. Acoes has one entry per title, not per line, so the two lists must not be indexed
// together: a title with a fine record takes two lines.
struct TArquivo400
{
    QStringList Linhas;
    std::vector<TAcaoTitulo> Acoes;
};

// Runs one complete file. The payer is the same fixture payer for all titles, so a test that
// varies the payer has to drive the layout itself.
TArquivo400 arquivo(const TCarteiraRemessa &w, const std::vector<TTituloRemessa> &titulos,
                    const TParametrosRemessa &p = {})
{
    const TEmitenteRemessa loja = emitente();
    std::unique_ptr<TLayoutRemessa> l = LayoutRemessa(w, loja, kDatas, p, false);
    EXPECT_NE(l, nullptr);
    TArquivo400 r;
    // EXPECT_NE records the failure but goes on, and ASSERT_NE can't be used in a function that
    // returns a value. This early return keeps a null layout from being dereferenced; the caller
    // then sees an empty list of lines.
    if (!l)
        return r;
    EXPECT_EQ(l->largura(), 400);
    r.Linhas = l->abre();
    for (const TTituloRemessa &t : titulos) {
        r.Linhas << l->titulo(t, sacado());
        // The action is read straight after titulo(), before the next title is written, so that it
        // belongs to the title just added.
        r.Acoes.push_back(l->acao());
    }
    // fecha() comes after the last title because the trailer depends on what was written: its own
    // sequence number and, for Santander, the count and total of the titles.
    r.Linhas << l->fecha();
    return r;
}

// Every file of 400 columns: each line exactly 400 wide, the header "0" numbered 000001, the records
// numbered one by one and the trailer "9" last.
void invariantes(const QStringList &linhas)
{
    // Stops this helper when there isn't at least a header and a trailer, before first() and
    // last() are used on the list. It ends only the helper; the calling test carries on.
    ASSERT_GE(linhas.size(), 2);
    for (int i = 0; i < linhas.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(linhas[i].size(), 400);
        EXPECT_EQ(linhas[i].right(6), F(i + 1, 6));
    }
    EXPECT_TRUE(linhas.first().startsWith(u"01REMESSA01COBRANCA"_s));
    EXPECT_TRUE(linhas.last().startsWith(u'9'));
}

// Twelve digits, because the entry uses the number twice: whole in positions 38-49 and its digits
// 4 to 11, "12345678", again in 63-70.
TTituloRemessa tituloItau()
{
    TTituloRemessa t = titulo();
    t.NossoNum = u"109123456785"_s;
    return t;
}

// The entry without its sequence number: 394 columns, to which a test adds the six digits that fit
// the line's place in the file. With no occurrence and no protest days set, the instructions are
// "17" and "31" and positions 392-393 hold "30". The interest is 15 cents a day on a title of
// 150.00.
const QString kEntradaItau = u"102"_s + u"12345678000195"_s + u"0718"_s + u"00"_s + u"12345"_s + u"8"_s +
                             sp(4) + u"0000"_s + u"109123456785"_s + sp(13) + u"12345678"_s + zs(13) +
                             u"109"_s + sp(21) + u"I"_s + u"01"_s + u" 000123/01"_s + u"100524"_s +
                             u"0000000015000"_s + u"341"_s + u"00000"_s + u"01"_s + u"A"_s + u"100424"_s +
                             u"17"_s + u"31"_s + u"0000000000015"_s + u"100424"_s + zs(39) + u"01"_s +
                             u"00012345678909"_s + u"JOSE DA SILVA"_s + sp(17) + sp(10) +
                             u"RUA DAS FLORES 10"_s + sp(23) + u"CENTRO"_s + sp(6) + u"89000000"_s +
                             u"BLUMENAU"_s + sp(7) + u"SC"_s + sp(34) + u"100524"_s + u"30"_s + u" "_s;

// A complete line, sequence number included, since the header is always the first. It carries the
// station's day, 301226. The bank's name fills a field of 15 columns, which is why it ends in
// "(CONT".
const QString kCabecalhoItau = u"01REMESSA01COBRANCA       "_s + u"0718"_s + u"00"_s + u"12345"_s + u"8"_s +
                               sp(8) + u"LOJA TAVIL LTDA"_s + sp(15) + u"341"_s + u"BANCO 341 (CONT"_s +
                               u"301226"_s + sp(294) + u"000001"_s;

} // namespace

// Itaú with a fine: header dated by the station's day, entry, fine record due one grace day later, trailer.
TEST(Cnab400, ItauWithFineEqualsTheHandDerivedLines)
{
    const TArquivo400 a = arquivo(itau(), {tituloItau()});
    // The title is due on 10 May 2024, so the fine record says 11052024, and a fine of 2.00 is
    // written as 200 hundredths in twelve digits. That extra record pushes the trailer to number 4
    // although there is only one title.
    const QStringList esperado = {
        kCabecalhoItau,
        kEntradaItau + u"000002"_s,
        u"22"_s + u"11052024"_s + u"0"_s + u"000000000200"_s + sp(371) + u"000003"_s,
        u"9"_s + sp(393) + u"000004"_s,
    };
    EXPECT_EQ(a.Linhas, esperado);
    invariantes(a.Linhas);
    // One action for one title: the fine record adds a line but no action.
    EXPECT_EQ(a.Acoes, std::vector{TAcaoTitulo::Entrada});
}

TEST(Cnab400, ItauWithoutFineHasNoFineRecord)
{
    TCarteiraRemessa w = itau();
    w.Multa = {};
    TParametrosRemessa p;
    // Three grace days change nothing here: the same entry constant must still match, so without a
    // fine the grace period leaves no trace in the file.
    p.DiasCarencia = 3;
    const TArquivo400 a = arquivo(w, {tituloItau(), tituloItau()}, p);
    const QStringList esperado = {kCabecalhoItau, kEntradaItau + u"000002"_s, kEntradaItau + u"000003"_s,
                                  u"9"_s + sp(393) + u"000004"_s};
    EXPECT_EQ(a.Linhas, esperado);
    invariantes(a.Linhas);
}

// A write-off of wallet 112 goes out as "34" with wallet 109 and is not an entry.
TEST(Cnab400, ItauWriteOffOfWallet112IsWrittenAs109)
{
    TCarteiraRemessa w = itau("112");
    w.Multa = {};
    TTituloRemessa t = tituloItau();
    // Status 11 is what turns the title into a write-off request in these tests; the layout then
    // reports Baixa instead of Entrada.
    t.IdStatus = 11;
    const TArquivo400 a = arquivo(w, {t});
    // The company, the title's number and the wallet stay, but the document number, dates, value,
    // interest and payer are emptied: numeric fields with zeros, text with blanks. Positions 84-86
    // read "109" although the wallet passed in is "112". The widths still add up to 394 before the
    // sequence number.
    const QString esperado = u"102"_s + u"12345678000195"_s + u"0718"_s + u"00"_s + u"12345"_s + u"8"_s +
                             sp(4) + u"0000"_s + u"109123456785"_s + sp(13) + u"12345678"_s + zs(13) +
                             u"109"_s + sp(21) + u"I"_s + u"34"_s + sp(10) + zs(6) + zs(13) + u"000"_s +
                             zs(5) + sp(3) + zs(6) + sp(4) + zs(13) + zs(6) + zs(39) + u"00"_s + zs(14) +
                             sp(92) + zs(8) + sp(17) + sp(34) + zs(6) + u"00"_s + u" "_s + u"000002"_s;
    EXPECT_EQ(a.Linhas.at(1), esperado);
    EXPECT_EQ(a.Acoes, std::vector{TAcaoTitulo::Baixa});
    invariantes(a.Linhas);
}

// Instructions 1 and 2 and the protest days of the Itaú entry, from the wallet's occurrence and days.
TEST(Cnab400, ItauInstructions)
{
    struct Caso
    {
        const char *ocorrencia;
        std::optional<int> dias;
        const char *instrucoes; // positions 157-160
        const char *protesto;   // positions 392-393
    };
    // Unset days depend on the occurrence: with none the entry gets "1731" and 30 days, with "10"
    // it gets "1010" and 00. An occurrence other than "10" takes the first place: "34" is followed
    // by "17", while "66" leaves the second instruction blank.
    const Caso casos[] = {
        {"", 5, "1734", "05"},   {"10", 0, "1010", "00"}, {"10", std::nullopt, "1010", "00"},
        {"66", 5, "66  ", "05"}, {"34", 5, "3417", "05"}, {"", std::nullopt, "1731", "30"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.ocorrencia);
        TCarteiraRemessa w = itau();
        w.CodOcorrencia = QString::fromLatin1(c.ocorrencia);
        w.ProtestoDias = c.dias;
        // The line is copied into a QString of its own, because the file that arquivo() returns is
        // a temporary and is gone at the end of this statement. Index 1 is the first detail, after
        // the header.
        const QString linha = arquivo(w, {tituloItau()}).Linhas.at(1);
        // The record's positions count from 1 and mid() counts from 0, so position 157 is read at
        // 156. The same shift applies to the other mid() calls in these tests.
        EXPECT_EQ(linha.mid(156, 4), QString::fromLatin1(c.instrucoes));
        EXPECT_EQ(linha.mid(391, 2), QString::fromLatin1(c.protesto));
    }
}

// The interest of one day: value × rate / 100 in cents (Bradesco over 30 days).
TEST(Cnab400, InterestPerDay)
{
    // 150.00 × 0.5 / 100 is 0.75, written as 75 cents in thirteen digits. Over 30 days, 300.00 × 3
    // / 100 is 9.00 a month, or 0.30 a day. A zero rate gives thirteen zeros, not blanks, so the
    // numeric field stays numeric.
    EXPECT_EQ(JurosDia(reais("150"), reais("0.5")), u"0000000000075"_s);
    EXPECT_EQ(JurosDia(reais("300"), reais("3"), 30), u"0000000000030"_s);
    EXPECT_EQ(JurosDia(reais("150"), reais("0")), zs(13));
    TTituloRemessa t = tituloItau();
    TCarteiraRemessa w = itau();
    w.Juros = reais("0.5");
    // The same 75 cents must arrive in positions 161-173 of a real entry, which ties the function
    // to the layout that uses it.
    EXPECT_EQ(arquivo(w, {t}).Linhas.at(1).mid(160, 13), u"0000000000075"_s);
}

// Santander: one title, the trailer's count and total.
TEST(Cnab400, SantanderEqualsTheHandDerivedLines)
{
    const TArquivo400 a = arquivo(santander(), {titulo()});
    const QStringList esperado = {
        u"01REMESSA01COBRANCA       "_s + u"00000000000000000333"_s + u"LOJA TAVIL LTDA"_s + sp(15) +
            u"033"_s + u"SANTANDER      "_s + u"311226"_s + zs(16) + sp(275) + u"000"_s + u"000001"_s,
        u"10"_s + u"2"_s + u"12345678000195"_s + u"0718"_s + u"00012345"_s + u"12345600"_s + u"000123/01"_s +
            sp(16) + u"41000013"_s + u"000000"_s + u" "_s + u"4"_s + u"0200"_s + u"00"_s + zs(13) + sp(4) +
            u"000000"_s + u"5"_s + u"01"_s + u"000123/01 "_s + u"100524"_s + u"0000000015000"_s + u"033"_s +
            u"00000"_s + u"01"_s + u"N"_s + u"100424"_s + u"06"_s + u"00"_s + u"0000000000015"_s +
            u"000000"_s + zs(39) + u"01"_s + u"00012345678909"_s + u"JOSE DA SILVA"_s + sp(27) +
            u"RUA DAS FLORES 10"_s + sp(23) + u"CENTRO"_s + sp(6) + u"89000000"_s + u"BLUMENAU"_s + sp(7) +
            u"SC"_s + sp(31) + u"I"_s + u"56"_s + sp(6) + u"05"_s + u" "_s + u"000002"_s,
        u"9"_s + u"000001"_s + u"0000000015000"_s + zs(374) + u"000003"_s,
    };
    EXPECT_EQ(a.Linhas, esperado);
    invariantes(a.Linhas);
}

TEST(Cnab400, SantanderTrailerCountsTitlesAndTotal)
{
    TTituloRemessa t = titulo();
    t.Valor = reais("100");
    const TArquivo400 a = arquivo(santander(), {t, t, t});
    // Three titles of 100.00 give the count 3 and the total 30000 cents. The count leaves out
    // header and trailer, while the sequence number 5 includes both.
    EXPECT_EQ(a.Linhas.last(), u"9"_s + u"000003"_s + u"0000000030000"_s + zs(374) + u"000005"_s);
    invariantes(a.Linhas);
}

// Santander instructions and fine indicator from the protest days and the fine.
TEST(Cnab400, SantanderInstructionsAndFine)
{
    struct Caso
    {
        std::optional<int> dias;
        const char *multa;
        const char *instrucoes; // 157-160
        const char *indicador;  // 078-082
        const char *protesto;   // 392-393
    };
    // Five days and a fine of 2 give instruction "06" and the indicator "4" followed by 2.00
    // percent as 0200. Zero days and a zero fine give "0407" and an indicator made up of zeros, so
    // zero counts as no fine.
    const Caso casos[] = {{5, "2", "0600", "40200", "05"}, {0, "0", "0407", "00000", "00"}};
    for (const Caso &c : casos) {
        TCarteiraRemessa w = santander();
        w.ProtestoDias = c.dias;
        w.Multa = reais(c.multa);
        const QString linha = arquivo(w, {titulo()}).Linhas.at(1);
        EXPECT_EQ(linha.mid(156, 4), QString::fromLatin1(c.instrucoes));
        EXPECT_EQ(linha.mid(77, 5), QString::fromLatin1(c.indicador));
        EXPECT_EQ(linha.mid(391, 2), QString::fromLatin1(c.protesto));
    }
    TTituloRemessa baixa = titulo();
    baixa.IdStatus = 11;
    const TArquivo400 a = arquivo(santander(), {baixa});
    // Santander's write-off is "02" in positions 109-110, where Itaú uses "34". The expected code
    // has to be kept per bank.
    EXPECT_EQ(a.Linhas.at(1).mid(108, 2), u"02"_s);
    EXPECT_EQ(a.Acoes, std::vector{TAcaoTitulo::Baixa});
}

// Bradesco: the next remittance number in the header, the nosso número with its digit "P", the CEP in
// two parts.
TEST(Cnab400, BradescoEqualsTheHandDerivedLines)
{
    // The number is a bare "2", so the test also proves that it is zero-filled to eleven digits
    // before its check digit is appended. A value of 300.00 makes the daily interest come out
    // even: 3 percent over 30 days is 30 cents.
    TTituloRemessa t = titulo();
    t.NossoNum = u"2"_s;
    t.Valor = reais("300");
    const TArquivo400 a = arquivo(bradesco(), {t});
    // Street and district share one field of 40 columns, "RUA DAS FLORES 10 CENTRO", and the city
    // and state are not written. The branch goes out without its check digit, as "00718". The
    // company's name keeps its mixed case here, unlike in the Itaú and Santander headers.
    const QStringList esperado = {
        u"01REMESSA01COBRANCA       "_s + u"00000000000001234567"_s + u"Loja Tavil Ltda"_s + sp(15) +
            u"237"_s + u"BRADESCO       "_s + u"311226"_s + sp(8) + u"MX"_s + u"0000042"_s + sp(277) +
            u"000001"_s,
        u"100000000000000000000"_s + u"009"_s + u"00718"_s + u"0012345"_s + u"6"_s + sp(16) + u"000123/01"_s +
            u"000"_s + u"20200"_s + u"00000000002"_s + u"P"_s + zs(10) + u"2"_s + u"N"_s + sp(11) + u"2"_s +
            sp(2) + u"01"_s + u"000123/01 "_s + u"100524"_s + u"0000000030000"_s + u"000"_s + u"00000"_s +
            u"01"_s + u"N"_s + u"100424"_s + u"06"_s + u"10"_s + u"0000000000030"_s + u"000000"_s + zs(39) +
            u"01"_s + u"00012345678909"_s + u"JOSE DA SILVA"_s + sp(27) + u"RUA DAS FLORES 10 CENTRO"_s +
            sp(16) + sp(12) + u"89000"_s + u"000"_s + sp(60) + u"000002"_s,
        u"9"_s + sp(393) + u"000003"_s,
    };
    EXPECT_EQ(a.Linhas, esperado);
    invariantes(a.Linhas);
}

TEST(Cnab400, BradescoFields)
{
    // Both digits agree with modulo 11 and the weights 2 to 7 repeated from the right over wallet
    // plus number. For number 1 the sum is 2 + 63 = 65, which leaves 10, and 11 - 10 gives "1".
    // For number 2 the sum is 67, which leaves 1, and 11 - 1 = 10 has no single digit, so it is
    // written "P".
    EXPECT_EQ(DigitoNossoNumeroBradesco(u"09"_s, u"00000000001"_s), u"1"_s);
    EXPECT_EQ(DigitoNossoNumeroBradesco(u"09"_s, u"00000000002"_s), u"P"_s);
    struct Caso
    {
        const char *cep;
        const char *multa;
        std::optional<int> dias;
        const char *campos; // 327-334, 066-070, 157-160
    };
    // A dash in the postal code is dropped, and a short code is filled with zeros on the right:
    // "89000" becomes 89000000, not 00089000. Unset and zero protest days both give "0000", while
    // ten days give "06" and "10".
    const Caso casos[] = {{"12345-678", "2", 10, "12345678 20200 0610"},
                          {"12345678", "0", std::nullopt, "12345678 00000 0000"},
                          {"89000", "0", 0, "89000000 00000 0000"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.cep);
        TCarteiraRemessa w = bradesco();
        w.Multa = reais(c.multa);
        w.ProtestoDias = c.dias;
        TSacadoRemessa s = sacado();
        s.EndCep = QString::fromLatin1(c.cep);
        const TEmitenteRemessa loja = emitente();
        // The layout is driven by hand because arquivo() has a fixed payer and this test needs a
        // different postal code in each case.
        auto l = LayoutRemessa(w, loja, kDatas, {}, false);
        // The header lines are not needed, but abre() still has to come first: a file is opened
        // before its titles are written.
        l->abre();
        const QString linha = l->titulo(titulo(), s).at(0);
        EXPECT_EQ(linha.mid(326, 8) + u' ' + linha.mid(65, 5) + u' ' + linha.mid(156, 4),
                  QString::fromLatin1(c.campos));
    }
}

// Banco do Nordeste: acceptance "A", no protest days 99, the beneficiary code without its dash.
TEST(Cnab400, NordesteEqualsTheHandDerivedLines)
{
    TTituloRemessa t = titulo();
    t.NossoNum = u"1234567"_s;
    const TArquivo400 a = arquivo(nordeste(), {t});
    const QStringList esperado = {
        u"01REMESSA01COBRANCA       "_s + u"0718"_s + u"00"_s + u"12345678"_s + sp(6) + u"Loja Tavil Ltda"_s +
            sp(15) + u"004"_s + u"B.DO NORDESTE  "_s + u"311226"_s + u"000"_s + sp(291) + u"000001"_s,
        u"1"_s + sp(16) + u"0718"_s + u"00"_s + u"12345678"_s + u"02"_s + sp(29) + u"01234567"_s + zs(29) +
            sp(8) + u"4"_s + u"01"_s + u" 000123/01"_s + u"100524"_s + u"0000000015000"_s + u"000"_s +
            u"0000"_s + u" "_s + u"01"_s + u"A"_s + u"100424"_s + u"0005"_s + u"0000000000150"_s +
            u"000000"_s + zs(39) + u"01"_s + u"00012345678909"_s + u"JOSE DA SILVA"_s + sp(27) +
            u"RUA DAS FLORES 10 CENTRO"_s + sp(16) + sp(12) + u"89000"_s + u"000"_s + u"BLUMENAU"_s + sp(7) +
            u"SC"_s + sp(40) + u"99"_s + u"0"_s + u"000002"_s,
        u"9"_s + sp(393) + u"000003"_s,
    };
    EXPECT_EQ(a.Linhas, esperado);
    invariantes(a.Linhas);
}

TEST(Cnab400, NordesteFields)
{
    struct Caso
    {
        const char *aceite;
        std::optional<int> dias;
        const char *multa;
        const char *campos; // 150, 392-393, 032-033
    };
    // Only "S" becomes "A"; both "N" and an empty acceptance become "B". Unset and zero protest
    // days both give 99, other values go out as they are, and a zero fine is "00".
    const Caso casos[] = {
        {"S", std::nullopt, "2", "A 99 02"}, {"N", 0, "0", "B 99 00"}, {"", 15, "2", "B 15 02"}};
    for (const Caso &c : casos) {
        TCarteiraRemessa w = nordeste();
        w.Aceite = QString::fromLatin1(c.aceite);
        w.ProtestoDias = c.dias;
        w.Multa = reais(c.multa);
        TTituloRemessa t = titulo();
        t.Documento = u"ABCDEFGHIJKLMN"_s;
        const QString linha = arquivo(w, {t}).Linhas.at(1);
        EXPECT_EQ(linha.mid(149, 1) + u' ' + linha.mid(391, 2) + u' ' + linha.mid(31, 2),
                  QString::fromLatin1(c.campos));
        // Fourteen characters don't fit in ten columns, and the last ten survive, so the end that
        // tells instalments apart is kept. A shorter number is aligned to the right, as "
        // 000123/01" in the full lines above.
        EXPECT_EQ(linha.mid(110, 10), u"EFGHIJKLMN"_s);
    }
}

// The folder and the day's name of each layout; Itaú and Santander by the station's day, the others by the
// server's; an alternate name when the day's file exists.
TEST(Cnab400, FileNames)
{
    struct Caso
    {
        TCarteiraRemessa carteira;
        const char *pasta;
        const char *nome;
        const char *alternativo;
    };
    // Bradesco's name is built from day and month, "3112", followed by "01" and .REM; its
    // alternate name drops the "01". The others keep the date of eight digits and change only the
    // extension to .bak.
    const Caso casos[] = {
        {itau(), "ITAU", "30122026.txt", "30122026.bak"},
        {santander(), "SANTANDER", "30122026.txt", "30122026.bak"},
        {bradesco(), "BRADESCO", "CB311201.REM", "CB3112.bak"},
        {nordeste(), "BNB", "31122026.txt", "31122026.bak"},
    };
    const TEmitenteRemessa loja = emitente();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.pasta);
        auto l = LayoutRemessa(c.carteira, loja, kDatas, {}, false);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->pasta(), QString::fromLatin1(c.pasta));
        // nomeArquivo() doesn't look at the disk: the caller passes a function that says whether a
        // name is taken. Answering false for any name must give the plain name of the day.
        EXPECT_EQ(l->nomeArquivo([](const QString &) { return false; }), QString::fromLatin1(c.nome));
        const QString nome = QString::fromLatin1(c.nome);
        // Here only the day's name is taken, so the layout has to ask about exactly that name and
        // then move on to the alternate one.
        EXPECT_EQ(l->nomeArquivo([&](const QString &n) { return n == nome; }),
                  QString::fromLatin1(c.alternativo));
    }
}

namespace {

// The wallet code "SIGCB SR" with its blank is part of the file's name as well, so a change here
// changes "31122026SIGCB SR.txt" too.
TCarteiraRemessa caixa()
{
    TCarteiraRemessa w = carteira("104");
    w.Carteira = u"SIGCB SR"_s;
    w.Cnab = u"400"_s;
    return w;
}

// The length of the agreement helps to choose the record type: seven digits give detail 7, and six
// give detail 1 unless TipoCart says otherwise. The part of the wallet code after the dash, "019",
// goes to positions 92-94.
TCarteiraRemessa bancoBrasil(const char *convenio, const char *codigo)
{
    TCarteiraRemessa w = carteira("001");
    w.Carteira = QString::fromLatin1(codigo);
    w.Cnab = u"400"_s;
    w.Convenio = QString::fromLatin1(convenio);
    w.Agencia = u"0718-5"_s;
    w.TipoCobranca = u"COB"_s;
    return w;
}

// Sets the fine in the parameters, not in the wallet. The CAIXA 400 tests use it to control the
// value with the fine, while the other banks' tests change the wallet's Multa.
TParametrosRemessa multa(const char *percentual)
{
    TParametrosRemessa p;
    p.PercMulta = reais(percentual);
    return p;
}

// The payer's block in positions 219-351, 133 columns, which is the same in the six-digit and the
// seven-digit detail. What follows it differs, so the tests add that part themselves.
const QString kSacadoBB = u"01"_s + u"00012345678909"_s + u"JOSE DA SILVA"_s + sp(24) + sp(3) +
                          u"RUA DAS FLORES 10"_s + sp(20) + sp(3) + u"CENTRO"_s + sp(6) + u"89000000"_s +
                          u"BLUMENAU"_s + sp(7) + u"SC"_s;

} // namespace

// CAIXA "SIGCB SR": the next remittance number in the header, the fine date and the value with the fine.
TEST(Cnab400, CaixaEqualsTheHandDerivedLines)
{
    const TArquivo400 a = arquivo(caixa(), {titulo()}, multa("2"));
    // Two percent on 150.00 gives 153.00, written as 0000015300 beside the fine date. The document
    // number loses its slash and is zero-filled to ten digits, "0000012301", but stays "000123/01"
    // in the company's own field. The fine is part of the detail, so one title gives three lines.
    const QStringList esperado = {
        u"01REMESSA01COBRANCA       "_s + u"07180"_s + u"00000123456"_s + sp(4) + u"LOJA TAVIL LTDA"_s +
            sp(15) + u"104"_s + u"C ECON FEDERAL "_s + u"311226"_s + sp(289) + u"00042"_s + u"000001"_s,
        u"7"_s + u"02"_s + u"12345678000195"_s + u"0718"_s + u"003"_s + u"00123456"_s + u"3"_s + sp(2) +
            u"00"_s + u"000123/01"_s + sp(16) + zs(11) + sp(33) + u"12"_s + u"01"_s + u"0000012301"_s +
            u"100524"_s + u"0000000015000"_s + u"104"_s + u"00000"_s + u"01"_s + u"N"_s + u"100424"_s +
            u"02"_s + u"00"_s + zs(13) + u"000000"_s + zs(39) + u"01"_s + u"00012345678909"_s +
            u"JOSE DA SILVA"_s + sp(27) + u"RUA DAS FLORES 10"_s + sp(23) + u"CENTRO"_s + sp(6) +
            u"89000000"_s + u"BLUMENAU"_s + sp(7) + u"SC"_s + u"100524"_s + u"0000015300"_s + sp(22) +
            u"00"_s + u"90"_s + u"1"_s + u"000002"_s,
        u"9"_s + sp(393) + u"000003"_s,
    };
    EXPECT_EQ(a.Linhas, esperado);
    invariantes(a.Linhas);
}

// The value with the fine and the fine date on the next working day; a write-off goes out as "02".
TEST(Cnab400, CaixaFineAndWriteOff)
{
    struct Caso
    {
        const char *percentual;
        QDate vencimento;
        const char *campos; // 352-357 and 358-367
    };
    // The fine date is the due date itself when that is a working day. In the last case Monday 21
    // April 2025 is a holiday, so skipping only the weekend would give 210425 and fail. A fine
    // that is zero or empty leaves the value at 100.00, never blank.
    const Caso casos[] = {
        {"2", QDate(2024, 5, 10), "100524 0000010200"}, // a Friday
        {"0", QDate(2024, 5, 11), "130524 0000010000"}, // a Saturday: the Monday
        {"", QDate(2025, 4, 19), "220425 0000010000"},  // a Saturday before Tiradentes: the Tuesday
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.percentual);
        TTituloRemessa t = titulo();
        t.Valor = reais("100");
        t.DtVencto = c.vencimento;
        const QString linha = arquivo(caixa(), {t}, multa(c.percentual)).Linhas.at(1);
        EXPECT_EQ(linha.mid(351, 6) + u' ' + linha.mid(357, 10), QString::fromLatin1(c.campos));
    }
    TTituloRemessa baixa = titulo();
    baixa.IdStatus = 11;
    const TArquivo400 a = arquivo(caixa(), {baixa});
    EXPECT_EQ(a.Linhas.at(1).mid(108, 2), u"02"_s);
    EXPECT_EQ(a.Acoes, std::vector{TAcaoTitulo::Baixa});
    TSacadoRemessa s = sacado();
    s.EndLograd = u"d'Ávila & Filhos"_s;
    const TEmitenteRemessa loja = emitente();
    const TCarteiraRemessa cef = caixa();
    auto l = LayoutRemessa(cef, loja, kDatas, {}, false);
    l->abre();
    // The accent is dropped, and the apostrophe and the "&" each become one blank. The three
    // blanks before FILHOS are the two original ones plus the replaced "&", so runs of blanks must
    // not be collapsed. trimmed() removes only the padding of the 40-column field.
    EXPECT_EQ(l->titulo(titulo(), s).at(0).mid(274, 40).trimmed(), u"RUA D AVILA   FILHOS 10"_s);
}

// Banco do Brasil, seven-digit agreement: the detail of type 7 and the fine record due the next day.
TEST(Cnab400, BancoDoBrasilSevenDigitsEqualsTheHandDerivedLines)
{
    const TArquivo400 a = arquivo(bancoBrasil("1234567", "17-019"), {titulo()});
    // With seven digits, positions 41-46 of the header are zeros and the agreement stands in
    // 130-136. The interest is 10 cents, the wallet's figure taken as money, where Itaú's rate on
    // the same value gives 15. The fine record has a date of six digits, unlike Itaú's eight.
    const QStringList esperado = {
        u"01REMESSA01COBRANCA       "_s + u"07185"_s + u"000123456"_s + u"000000"_s + u"LOJA TAVIL LTDA"_s +
            sp(15) + u"001"_s + u"BANCO 001 (CONT"_s + u"311226"_s + u"0000000"_s + sp(22) + u"1234567"_s +
            sp(258) + u"000001"_s,
        u"702"_s + u"12345678000195"_s + u"07185"_s + u"000123456"_s + u"1234567"_s + u"000123/01"_s +
            sp(16) + u"00000000241000013"_s + u"0000"_s + sp(7) + u"019"_s + u"0"_s + u"000000"_s +
            u"  COB"_s + u"17"_s + u"01"_s + u"0000012301"_s + u"100524"_s + u"0000000015000"_s + u"001"_s +
            u"0000"_s + u" "_s + u"01"_s + u"N"_s + u"100424"_s + u"01"_s + u"30"_s + u"0000000000010"_s +
            u"000000"_s + zs(39) + kSacadoBB + sp(43) + u"000002"_s,
        u"5992"_s + u"110524"_s + u"000000000200"_s + sp(372) + u"000003"_s,
        u"9"_s + sp(393) + u"000004"_s,
    };
    EXPECT_EQ(a.Linhas, esperado);
    invariantes(a.Linhas);
}

// Banco do Brasil, six-digit agreement, wallet "18-019": a write-off "02", "44", "00", no fine record.
TEST(Cnab400, BancoDoBrasilSixDigitsWriteOffEqualsTheHandDerivedLines)
{
    TCarteiraRemessa w = bancoBrasil("123456", "18-019");
    w.Multa = {};
    TTituloRemessa t = titulo();
    // The number starts with the agreement, 123456, and fills the twelve columns 63-74 of this
    // detail; the seven-digit detail has seventeen columns for it, from 64 on.
    t.NossoNum = u"123456000001"_s;
    t.IdStatus = 11;
    const TArquivo400 a = arquivo(w, {t});
    // Unlike Itaú's, this write-off keeps the value, the dates and the payer; only the movement
    // "02" and the instructions "44" and "00" set it apart from an entry. The six-digit agreement
    // stands in 41-46 of the header, and positions 107-108 read "17" although the wallet code
    // begins with "18".
    const QStringList esperado = {
        u"01REMESSA01COBRANCA       "_s + u"07185"_s + u"000123456"_s + u"123456"_s + u"LOJA TAVIL LTDA"_s +
            sp(15) + u"001"_s + u"BANCO 001 (CONT"_s + u"311226"_s + u"0000000"_s + sp(287) + u"000001"_s,
        u"102"_s + u"12345678000195"_s + u"07185"_s + u"000123456"_s + u"123456"_s + u"000123/01"_s + sp(16) +
            u"123456000001"_s + u"0000"_s + sp(7) + u"019"_s + u"0"_s + zs(12) + u"  COB"_s + u"17"_s +
            u"02"_s + u"0000012301"_s + u"100524"_s + u"0000000015000"_s + u"001"_s + u"0000"_s + u" "_s +
            u"01"_s + u"N"_s + u"100424"_s + u"44"_s + u"00"_s + u"0000000000010"_s + u"000000"_s + zs(39) +
            kSacadoBB + sp(40) + u"00"_s + u" "_s + u"000002"_s,
        u"9"_s + sp(393) + u"000003"_s,
    };
    EXPECT_EQ(a.Linhas, esperado);
    EXPECT_EQ(a.Acoes, std::vector{TAcaoTitulo::Baixa});
    invariantes(a.Linhas);
}

// The variant, the collection type and the interest of Banco do Brasil.
TEST(Cnab400, BancoDoBrasilFields)
{
    struct Caso
    {
        const char *convenio;
        const char *tipoCart;
        const char *cobranca;
        std::optional<int> dias;
        const char
            *campos; // type, 102-106, 159-160 of the seven-digit detail or 392-393 of the six-digit one
    };
    // A six-digit agreement gives type 1 with TipoCart "1" but type 7 with "2", and seven digits
    // give type 7 even with "1". The collection type is cut to its last five characters, "XABCDEF"
    // to "BCDEF", and an empty one leaves five blanks. Zero days stay 00 here, while unset days
    // become 30.
    const Caso casos[] = {
        {"123456", "1", "ABCDE", 0, "1 ABCDE 00"},
        {"123456", "2", "XABCDEF", 5, "7 BCDEF 05"},
        {"1234567", "1", "", std::nullopt, "7       30"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.convenio);
        TCarteiraRemessa w = bancoBrasil(c.convenio, "17-027");
        w.TipoCart = QString::fromLatin1(c.tipoCart);
        w.TipoCobranca = QString::fromLatin1(c.cobranca);
        w.ProtestoDias = c.dias;
        w.Juros = reais("1.5");
        const TArquivo400 a = arquivo(w, {titulo()});
        const QString &d = a.Linhas.at(1);
        // The two details keep the protest days in different places, so the type in column 1
        // decides which positions to read.
        const bool seis = d.startsWith(u'1');
        EXPECT_EQ(d.left(1) + u' ' + d.mid(101, 5) + u' ' + (seis ? d.mid(391, 2) : d.mid(158, 2)),
                  QString::fromLatin1(c.campos));
        // 1.5 goes out as 150 cents in both record types. As a percentage of the title's 150.00 it
        // would be 225.
        EXPECT_EQ(d.mid(160, 13), u"0000000000150"_s);
        if (!seis)
            EXPECT_EQ(a.Linhas.at(0).mid(129, 7), F(c.convenio, 7));
    }
    const TEmitenteRemessa loja = emitente();
    const TCarteiraRemessa bb = bancoBrasil("1234567", "17-019");
    auto l = LayoutRemessa(bb, loja, kDatas, {}, false);
    EXPECT_EQ(l->pasta(), u"bb"_s);
    // The wallet code is part of the name, so files of two wallets on the same day don't collide.
    // Banco do Brasil puts a dash before it; CAIXA appends it directly to the date.
    EXPECT_EQ(l->nomeArquivo([](const QString &) { return false; }), u"31122026-17-019.txt"_s);
    EXPECT_TRUE(l->auditorias(u"x"_s, u"y"_s).isEmpty());
    EXPECT_EQ(l->auditoriaDaCopia(), u"BANCO DO BRASIL="_s);
    const TCarteiraRemessa cef = caixa();
    auto c = LayoutRemessa(cef, loja, kDatas, {}, false);
    EXPECT_EQ(c->pasta(), u"CEF"_s);
    EXPECT_EQ(c->nomeArquivo([](const QString &) { return false; }), u"31122026SIGCB SR.txt"_s);
    // CAIXA's header carries the remittance number, 42 in these tests, and its layout asks for
    // that number to be advanced.
    EXPECT_TRUE(c->avancaNumeroRemessa());
}

namespace {

// Leaves Cnab as the fixture sets it, which yields the layout of 240 columns. Only the length of
// the agreement is varied, as it selects the versions in both headers and the columns of the
// agreement.
TCarteiraRemessa caixa240(const char *convenio = "1234567")
{
    TCarteiraRemessa w = carteira("104");
    w.Carteira = u"SIGCB CR"_s;
    w.Convenio = QString::fromLatin1(convenio);
    return w;
}

// The counterpart of arquivo() for 240 columns, with the same order of calls. It returns the lines
// alone, so a test that needs the actions can't use it.
QStringList arquivo240(const TCarteiraRemessa &w, const std::vector<TTituloRemessa> &titulos)
{
    const TEmitenteRemessa loja = emitente();
    auto l = LayoutRemessa(w, loja, kDatas, {}, false);
    EXPECT_NE(l, nullptr);
    if (!l)
        return {};
    EXPECT_EQ(l->largura(), 240);
    QStringList linhas = l->abre();
    for (const TTituloRemessa &t : titulos)
        linhas << l->titulo(t, sacado());
    return linhas << l->fecha();
}

} // namespace

// CAIXA SIGCB CNAB 240 with an agreement of seven digits: "107" and "067", segment R of the shared writer
// with CAIXA's blank debit fields.
TEST(Cnab240Caixa, SevenDigitAgreementEqualsTheHandDerivedLines)
{
    const QStringList linhas = arquivo240(caixa240(), {titulo()});
    const QString loja = u"LOJA TAVIL LTDA"_s + sp(15);
    // One title gives seven lines: two headers, segments P, Q and R, and two trailers. The batch
    // trailer counts 5, leaving out the file's own header and trailer, and the file trailer counts
    // all 7. The message in segment R states the fine as money, 2 percent of 150.00 being R$ 3,00,
    // and keeps its accent and lower case.
    const QStringList esperado = {
        u"10400000"_s + sp(9) + u"2"_s + u"12345678000195"_s + zs(20) + u"000718"_s + u"1234567"_s + zs(6) +
            u"0"_s + loja + u"CAIXA ECONOMICA FEDERAL"_s + sp(7) + sp(10) + u"1"_s + u"31122026"_s +
            u"102030"_s + u"000042"_s + u"107"_s + u"00000"_s + sp(20) + u"REMESSA-PRODUCAO"_s + sp(4) +
            sp(29),
        u"10400011R"_s + u"01"_s + u"00"_s + u"067"_s + u" "_s + u"2"_s + u"012345678000195"_s +
            u"1234567"_s + zs(13) + u"000718"_s + zs(6) + zs(7) + u"0"_s + loja + sp(80) + u"00000042"_s +
            u"31122026"_s + zs(8) + sp(33),
        u"10400013"_s + u"00001"_s + u"P"_s + u" "_s + u"01"_s + u"000718"_s + u"1234567"_s + zs(10) +
            u"14"_s + u"000000241000013"_s + u"11220"_s + u"000123/01"_s + sp(2) + sp(4) + u"10052024"_s +
            u"000000000015000"_s + u"00000"_s + u"0"_s + u"02"_s + u"A"_s + u"10042024"_s + u"1"_s +
            u"11052024"_s + u"000000000000015"_s + u"0"_s + zs(8) + zs(45) + u"000123/01"_s + sp(16) +
            u"3"_s + u"00"_s + u"1"_s + u"030"_s + u"09"_s + zs(10) + u" "_s,
        u"10400013"_s + u"00002"_s + u"Q"_s + u" "_s + u"01"_s + u"1"_s + u"000012345678909"_s +
            u"JOSE DA SILVA"_s + sp(27) + u"RUA DAS FLORES 10"_s + sp(23) + u"CENTRO"_s + sp(9) +
            u"89000000"_s + u"BLUMENAU"_s + sp(7) + u"SC"_s + u"0"_s + zs(15) + sp(71),
        u"104"_s + u"0001"_s + u"3"_s + u"00003"_s + u"R"_s + u" "_s + u"01"_s + u"0"_s + zs(8) + zs(15) +
            u"0"_s + zs(8) + zs(15) + u"2"_s + u"11052024"_s + u"000"_s + u"000000000200"_s + sp(10) +
            sp(10) + u"Após vencimento multa  R$ 3,00"_s + sp(40) + sp(20) + sp(8) + sp(3) + sp(5) + u" "_s +
            sp(12) + sp(2) + u" "_s + sp(9),
        u"10400015"_s + sp(9) + u"000005"_s + u"000001"_s + u"00000000000015000"_s + zs(46) + sp(148),
        u"10499999"_s + sp(9) + u"000001"_s + u"000007"_s + sp(211),
    };
    // The loop below indexes both lists with one counter, so unequal lengths must stop the test
    // first.
    ASSERT_EQ(linhas.size(), esperado.size());
    for (int i = 0; i < linhas.size(); ++i) {
        // Comparing as std::string makes a failure print readable text, with the line's index
        // after it.
        EXPECT_EQ(linhas[i].toStdString(), esperado[i].toStdString()) << i;
        EXPECT_EQ(linhas[i].size(), 240);
    }
}

// Six digits: "101", "060" and 123456 in positions 060-065 of the batch header.
TEST(Cnab240Caixa, SixDigitAgreement)
{
    const QStringList linhas = arquivo240(caixa240("123456"), {titulo()});
    // The agreement's fields have a fixed width and are filled with zeros on the right, so one
    // digit less in the agreement means one zero more. With seven digits, positions 60-65 of the
    // batch header stay zeros instead.
    EXPECT_EQ(linhas[0].mid(58, 13), u"123456"_s + zs(7));
    EXPECT_EQ(linhas[0].mid(163, 3), u"101"_s);
    EXPECT_EQ(linhas[1].mid(13, 3), u"060"_s);
    EXPECT_EQ(linhas[1].mid(33, 20), u"123456"_s + zs(14));
    EXPECT_EQ(linhas[1].mid(59, 6), u"123456"_s);
    EXPECT_EQ(linhas[2].mid(23, 17), u"123456"_s + zs(11));
}

// The interest code and field, and the protest positions 221-227.
TEST(Cnab240Caixa, InterestAndProtest)
{
    struct Juros
    {
        const char *tipo;
        const char *taxa;
        const char *campos; // 118 and 127-141
    };
    // "D" turns the rate into money per day: 1 percent of 200.00 is 2.00, or 200. "M" writes the
    // rate itself, 2.5 as 250. An unknown type or a zero rate must give code 3 with a field of
    // zeros.
    const Juros juros[] = {{"D", "1", "1 000000000000200"},
                           {"M", "2.5", "2 000000000000250"},
                           {"X", "1", "3 000000000000000"},
                           {"D", "0", "3 000000000000000"},
                           {"M", "0", "3 000000000000000"}};
    for (const Juros &c : juros) {
        SCOPED_TRACE(c.tipo);
        TCarteiraRemessa w = caixa240();
        w.JurosTipo = QString::fromLatin1(c.tipo);
        w.Juros = reais(c.taxa);
        TTituloRemessa t = titulo();
        t.Valor = reais("200");
        const QString p = arquivo240(w, {t}).at(2);
        EXPECT_EQ(p.mid(117, 1) + u' ' + p.mid(126, 15), QString::fromLatin1(c.campos));
    }
    // The seven characters are four fields. Without protest days they read 3, 00, 1, 030; with
    // five days they read 1, 05, 2, 000, so the last two fields change along with the first two.
    // Zero days count as none.
    const std::pair<std::optional<int>, const char *> protestos[] = {
        {std::nullopt, "3001030"}, {0, "3001030"}, {5, "1052000"}};
    for (const auto &[dias, campos] : protestos) {
        TCarteiraRemessa w = caixa240();
        w.ProtestoDias = dias;
        EXPECT_EQ(arquivo240(w, {titulo()}).at(2).mid(220, 7), QString::fromLatin1(campos));
    }
}

// Two titles, the first a write-off request: "02" in the batch header, P1 Q2 R3 P4 Q5 R6, counts 8 and 10.
TEST(Cnab240Caixa, TwoTitlesCountsAndFirstMovement)
{
    TTituloRemessa baixa = titulo();
    baixa.IdStatus = 11;
    const QStringList linhas = arquivo240(caixa240(), {baixa, titulo()});
    ASSERT_EQ(linhas.size(), 10);
    EXPECT_EQ(linhas[1].mid(9, 2), u"02"_s);
    QStringList detalhes;
    for (int i = 2; i < 8; ++i)
        detalhes << linhas[i].mid(13, 1) + QString::number(linhas[i].mid(8, 5).toInt()) + u':' +
                        linhas[i].mid(15, 2);
    // The segment numbers run on across titles, so the second title starts at 4. The write-off's
    // "02" appears in P and R, while its segment Q keeps "01".
    EXPECT_EQ(detalhes.join(u' '), u"P1:02 Q2:01 R3:02 P4:01 Q5:01 R6:01"_s);
    // Eight is six segments plus the batch's header and trailer; the next field counts the two
    // titles, and the total is twice 150.00. The file trailer adds the file's own two lines and
    // reaches 10.
    EXPECT_EQ(linhas[8].mid(17, 6), u"000008"_s);
    EXPECT_EQ(linhas[8].mid(23, 6), u"000002"_s);
    EXPECT_EQ(linhas[8].mid(29, 17), u"00000000000030000"_s);
    EXPECT_EQ(linhas[9].mid(23, 6), u"000010"_s);
}

// Detail lines go out without accents and in upper case; "*" becomes a blank, plain text only changes case.
TEST(Cnab400, DetailLineText)
{
    // The "*" is replaced, not removed, which is why two blanks stand before "N". The ordinal sign
    // becomes a full stop.
    EXPECT_EQ(LinhaDetalhe(u"Conceição *nº 5"_s), u"CONCEICAO  N. 5"_s);
    EXPECT_EQ(LinhaDetalhe(u"rua a, 10/b"_s), u"RUA A, 10/B"_s);
}

// Every standard CNAB 400 record runs from 1 to 400 without a gap or an overlap, the return's title detail
// too.
TEST(Febraban400, EveryStandardRecordCoversItsRecord)
{
    for (const TRegistro400 registro :
         {TRegistro400::Header, TRegistro400::Trailer, TRegistro400::DetalheRetorno}) {
        SCOPED_TRACE(int(registro));
        // Holds the first column not yet covered. A field that starts later leaves a gap and one
        // that starts earlier overlaps, so a single comparison catches both. The table must
        // therefore be in column order.
        int proxima = 1;
        for (const TCampoPadrao400 &campo : Padrao400(registro)) {
            EXPECT_EQ(campo.Posicao, proxima);
            // The extra parentheses are needed: the preprocessor doesn't treat braces as grouping,
            // so the comma inside them would split the macro's argument in two.
            EXPECT_TRUE((TCampoFixo{campo.Posicao, campo.Tamanho}.Dentro(kRegistro400)));
            proxima = campo.Posicao + campo.Tamanho;
        }
        // 401 means that the last field ends exactly in column 400.
        EXPECT_EQ(proxima, 401);
    }
}

// The fields a return is read by, at the common CNAB 400 positions; a field the record does not hold is
// refused.
TEST(Febraban400, TheReturnsFieldsAreTheStandardsPositions)
{
    // Positions count from 1, as in the record, and not from 0 as in mid(). These numbers are
    // written out independently of the table, so moving a field there fails here.
    struct Caso
    {
        TRegistro400 registro;
        TDado400 dado;
        int posicao, tamanho;
    } casos[] = {
        {TRegistro400::Header, TDado400::TipoRegistro, 1, 1},
        {TRegistro400::Header, TDado400::Operacao, 2, 1},
        {TRegistro400::Header, TDado400::Servico, 10, 2},
        {TRegistro400::Header, TDado400::CodigoEmpresa, 27, 20},
        {TRegistro400::Header, TDado400::Banco, 77, 3},
        {TRegistro400::Header, TDado400::DataGravacao, 95, 6},
        {TRegistro400::Trailer, TDado400::TipoRegistro, 1, 1},
        {TRegistro400::DetalheRetorno, TDado400::TipoRegistro, 1, 1},
        {TRegistro400::DetalheRetorno, TDado400::UsoEmpresa, 38, 25},
        {TRegistro400::DetalheRetorno, TDado400::NossoNumero, 71, 12},
        {TRegistro400::DetalheRetorno, TDado400::Ocorrencia, 109, 2},
        {TRegistro400::DetalheRetorno, TDado400::NumeroDocumento, 117, 10},
        {TRegistro400::DetalheRetorno, TDado400::ValorTitulo, 153, 13},
        {TRegistro400::DetalheRetorno, TDado400::ValorAbatimento, 228, 13},
        {TRegistro400::DetalheRetorno, TDado400::ValorDesconto, 241, 13},
        {TRegistro400::DetalheRetorno, TDado400::ValorPago, 254, 13},
        {TRegistro400::DetalheRetorno, TDado400::ValorJuros, 267, 13},
        {TRegistro400::DetalheRetorno, TDado400::MotivosRejeicao, 319, 10},
    };
    for (const Caso &c : casos) {
        const TCampoFixo campo = Campo400(c.registro, c.dado);
        EXPECT_EQ(campo.Posicao, c.posicao) << int(c.dado);
        EXPECT_EQ(campo.Tamanho, c.tamanho) << int(c.dado);
    }
    // A field the record lacks must throw and not return an empty field: an empty one would pass
    // Dentro() anywhere and hide the mistake.
    EXPECT_THROW(Campo400(TRegistro400::Trailer, TDado400::ValorPago), std::logic_error);
}

// The opening of every CNAB 400 header and the trailer without totals, as both remittance writers write them.
TEST(Febraban400, OpeningAndTrailerAreTheStandardRecords)
{
    // Both openings are 26 columns wide, so the company's code starts in column 27 in either
    // direction. Only the second digit and the word change.
    EXPECT_EQ(Abertura400(), u"01REMESSA01COBRANCA       "_s);
    EXPECT_EQ(Abertura400(true), u"02RETORNO01COBRANCA       "_s);
    EXPECT_EQ(Trailer400(7), u'9' + QString(393, u' ') + u"000007"_s);
}

// A field lies inside another when each of its columns does; an empty field anywhere.
TEST(Febraban400, AFieldLiesInsideAnotherOnlyWhenEveryColumnDoes)
{
    // Covers columns 38 to 57. {42, 15} ends in 56 and fits; {37, 2} starts one column too early,
    // and {50, 9} and {38, 21} both end in 58, one too late.
    const TCampoFixo t{38, 20};
    EXPECT_TRUE((TCampoFixo{38, 20}.Dentro(t)));
    EXPECT_TRUE((TCampoFixo{42, 15}.Dentro(t)));
    EXPECT_TRUE((TCampoFixo{0, 0}.Dentro(t)));
    EXPECT_FALSE((TCampoFixo{37, 2}.Dentro(t)));
    EXPECT_FALSE((TCampoFixo{50, 9}.Dentro(t)));
    EXPECT_FALSE((TCampoFixo{38, 21}.Dentro(t)));
    // A negative length is refused even though its start lies inside, so it isn't treated like the
    // empty field {0, 0}.
    EXPECT_FALSE((TCampoFixo{40, -1}.Dentro(t)));
}

#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "backoffice/finance/bankfiles/cnab/nomes_remessa.h"
#include "backoffice/finance/bankfiles/cnab/registros_cnab240.h"
#include "backoffice/finance/bankfiles/cnab/remessa_cnab240.h"
#include "backoffice/finance/banks/febraban240.h"
#include "backoffice/finance/banks/registro_fixo.h"
#include "remessa_fixture.h"

using namespace tavil;
using namespace tavil::backoffice::bankfiles;
using namespace tavil::test::remessa;
using namespace Qt::StringLiterals;

namespace {

// The whole file of one wallet and one title.
QStringList arquivo(const TCarteiraRemessa &w, const TTituloRemessa &t, const TSacadoRemessa &s,
                    bool geraS = true)
{
    const TPerfilCnab240 *perfil = PerfilCnab240(w.CodBanco, w.TipoCart, w.Cnab);
    EXPECT_NE(perfil, nullptr);
    const TEmitenteRemessa loja = emitente();
    TRemessaCnab240 r(*perfil, w, loja, kDataServidor, kHoraServidor, geraS);
    QStringList linhas = r.abre();
    linhas << r.titulo(t, s);
    linhas << r.fecha();
    return linhas;
}

// Segment letters with their detail sequence ("P1 Q2 R3").
QString segmentos(const QStringList &linhas)
{
    QStringList r;
    for (const QString &l : linhas)
        if (l.mid(7, 1) == u"3"_s)
            r << l.mid(13, 1) + QString::number(l.mid(8, 5).toInt());
    return r.join(u' ');
}

} // namespace

// A Sicredi file of one title, derived field by field from the layout tables.
TEST(Cnab240, SicrediFileEqualsTheHandDerivedLines)
{
    const QStringList linhas = arquivo(carteira("748"), titulo(), sacado());
    const QString loja = QStringLiteral("LOJA TAVIL LTDA") + sp(15);
    const QStringList esperado = {
        // file header
        u"748"_s + QStringLiteral("0000") + u"0"_s + sp(9) + u"2"_s + u"12345678000195"_s + sp(20) +
            u"00718"_s + u" "_s + u"0000000123456"_s + u" "_s + loja + QStringLiteral("SICREDI") + sp(23) +
            sp(10) + u"1"_s + u"31122026"_s + u"102030"_s + u"000042"_s + u"081"_s + u"01600"_s + sp(69),
        // batch header
        u"748"_s + QStringLiteral("0001") + u"1R01"_s + sp(2) + u"040"_s + u" "_s + u"2"_s +
            u"012345678000195"_s + sp(20) + u"00718"_s + u" "_s + u"0000000123456"_s + u" "_s + loja +
            sp(80) + u"00000042"_s + u"31122026"_s + zs(8) + sp(33),
        // segment P
        u"748"_s + QStringLiteral("0001") + u"3"_s + u"00001"_s + u"P"_s + u" "_s + u"01"_s + u"00718"_s +
            u" "_s + u"0000000123456"_s + u" "_s + u"24100001300000000000"_s + u"1"_s + u"1"_s + u"1"_s +
            u"2"_s + u"2"_s + u"000123/01"_s + sp(6) + u"10052024"_s + u"000000000015000"_s + u"00000"_s +
            u" "_s + u"DM"_s + u"N"_s + u"10042024"_s + u"2"_s + zs(8) + u"000000000000300"_s + u"0"_s +
            zs(8) + zs(45) + u"0000000000000000000123/01"_s + u"3"_s + u"00"_s + u"1"_s + u"060"_s + u"09"_s +
            zs(10) + u" "_s,
        // segment Q
        u"748"_s + QStringLiteral("0001") + u"3"_s + u"00002"_s + u"Q"_s + u" "_s + u"01"_s + u"1"_s +
            u"000012345678909"_s + u"JOSE DA SILVA"_s + sp(27) + u"RUA DAS FLORES 10"_s + sp(23) +
            u"CENTRO"_s + sp(9) + u"89000000"_s + u"BLUMENAU"_s + sp(7) + u"SC"_s + u"0"_s + zs(15) + sp(40) +
            u"000"_s + sp(28),
        // segment R: the fine of 2 % on 150,00 in line 1, right-aligned
        u"748"_s + QStringLiteral("0001") + u"3"_s + u"00003"_s + u"R"_s + u" "_s + u"01"_s + u"0"_s + zs(8) +
            zs(15) + u"0"_s + zs(8) + zs(15) + u"2"_s + u"11052024"_s + u"000000000000200"_s + sp(10) +
            sp(10) + QStringLiteral("Após vencimento multa  R$ 3,00") + sp(40) + sp(20) + zs(8) + u"000"_s +
            u"00000"_s + u" "_s + zs(12) + sp(2) + u"0"_s + sp(9),
        // batch trailer: Sicredi sends no count nor total
        u"748"_s + QStringLiteral("0001") + u"5"_s + sp(9) + u"000005"_s + u"000000"_s + zs(17) + zs(69) +
            sp(8) + sp(117),
        // file trailer
        u"748"_s + QStringLiteral("9999") + u"9"_s + sp(9) + u"000001"_s + u"000007"_s + u"000000"_s +
            sp(205),
    };
    ASSERT_EQ(linhas.size(), esperado.size());
    for (int i = 0; i < linhas.size(); ++i) {
        EXPECT_EQ(linhas[i].size(), 240) << i;
        EXPECT_EQ(linhas[i], esperado[i]) << "linha " << i;
    }
}

// An Itaú file of one title, derived field by field from the layout tables: the bank's own file header
// (branch 0718 and account 12345 give the modulo-10 digit 8), the Itaú fields of the batch header and
// segment P, no line 2 in segment R, zeros in 116-123 of the batch trailer.
TEST(Cnab240, ItauFileEqualsTheHandDerivedLines)
{
    TTituloRemessa t = titulo();
    t.NossoNum = u"109123456787"_s;
    const QStringList linhas = arquivo(carteira("341"), t, sacado());
    const QString loja = u"LOJA TAVIL LTDA"_s + sp(15);
    const QStringList esperado = {
        u"34100000"_s + sp(9) + u"2"_s + u"12345678000195"_s + sp(20) + u"0"_s + u"0718"_s + u" "_s +
            u"0000000"_s + u"12345"_s + u" "_s + u"8"_s + loja + u"BANCO ITAU SA"_s + sp(17) + sp(10) +
            u"1"_s + u"31122026"_s + u"102030"_s + u"000042"_s + u"040"_s + u"00000"_s + sp(54) + u"000"_s +
            sp(12),
        u"341"_s + u"0001"_s + u"1R01"_s + u"00"_s + u"030"_s + u" "_s + u"2"_s + u"012345678000195"_s +
            sp(20) + u"00718"_s + u" "_s + u"0000000"_s + u"12345"_s + u" "_s + u"8"_s + loja + sp(80) +
            u"00000042"_s + u"31122026"_s + u"31122026"_s + sp(33),
        u"341"_s + u"0001"_s + u"3"_s + u"00001"_s + u"P"_s + u" "_s + u"01"_s + u"00718"_s + u" "_s +
            u"0000000"_s + u"12345"_s + u" "_s + u"8"_s + u"109123456787"_s + sp(8) + u"00000"_s +
            u"000123/01"_s + sp(6) + u"10052024"_s + u"000000000015000"_s + u"00000"_s + u"0"_s + u"DM"_s +
            u"N"_s + u"10042024"_s + u"0"_s + u"11052024"_s + u"000000000000300"_s + u"0"_s + zs(8) + zs(45) +
            u"0000000000000000000123/01"_s + u"3"_s + u"00"_s + u"0"_s + u"000"_s + u"00"_s + zs(10) + u" "_s,
        u"341"_s + u"0001"_s + u"3"_s + u"00002"_s + u"Q"_s + u" "_s + u"01"_s + u"1"_s +
            u"000012345678909"_s + u"JOSE DA SILVA"_s + sp(27) + u"RUA DAS FLORES 10"_s + sp(23) +
            u"CENTRO"_s + sp(9) + u"89000000"_s + u"BLUMENAU"_s + sp(7) + u"SC"_s + u"0"_s + zs(15) + sp(40) +
            u"000"_s + sp(28),
        u"341"_s + u"0001"_s + u"3"_s + u"00003"_s + u"R"_s + u" "_s + u"01"_s + u"0"_s + zs(8) + zs(15) +
            u"0"_s + zs(8) + zs(15) + u"2"_s + u"11052024"_s + u"000000000000200"_s + sp(10) + sp(10) +
            u"Após vencimento multa  R$ 3,00"_s + sp(40) + sp(20) + zs(8) + u"000"_s + u"00000"_s + u" "_s +
            zs(12) + sp(2) + u"0"_s + sp(9),
        u"341"_s + u"0001"_s + u"5"_s + sp(9) + u"000005"_s + u"000001"_s + u"00000000000015000"_s + zs(69) +
            zs(8) + sp(117),
        u"341"_s + u"9999"_s + u"9"_s + sp(9) + u"000001"_s + u"000007"_s + u"000000"_s + sp(205),
    };
    ASSERT_EQ(linhas.size(), esperado.size());
    for (int i = 0; i < linhas.size(); ++i)
        EXPECT_EQ(linhas[i], esperado[i]) << "linha " << i;
}

// A Banco do Brasil file of one title with segment S, derived field by field: agreement and wallet in both
// headers, branch and account typed with their digits split at "-" in segment P, the title's fine in line 1
// of segments R and S.
TEST(Cnab240, BancoDoBrasilFileEqualsTheHandDerivedLines)
{
    TCarteiraRemessa w = carteira("001");
    w.Convenio = u"1234567"_s;
    w.Carteira = u"17-019"_s;
    w.Agencia = u"1234-5"_s;
    const QStringList linhas = arquivo(w, titulo(), sacado());
    const QString loja = u"LOJA TAVIL LTDA"_s + sp(15);
    const QString convenio = u"001234567"_s + u"0014"_s + u"17"_s + u"019"_s + sp(2);
    const QString multa = u"Após vencimento multa  R$ 3,00"_s;
    const QStringList esperado = {
        u"00100000"_s + sp(9) + u"2"_s + u"12345678000195"_s + convenio + u"012345"_s + u"0000000123456"_s +
            u" "_s + loja + u"BANCO DO BRASIL"_s + sp(15) + sp(10) + u"1"_s + u"31122026"_s + u"102030"_s +
            u"000042"_s + u"042"_s + u"00000"_s + sp(69),
        u"001"_s + u"0001"_s + u"1R01"_s + sp(2) + u"042"_s + u" "_s + u"2"_s + u"012345678000195"_s +
            convenio + u"01234"_s + u"5"_s + u"0000000123456"_s + u" "_s + loja + sp(80) + u"00000042"_s +
            u"31122026"_s + zs(8) + sp(33),
        u"001"_s + u"0001"_s + u"3"_s + u"00001"_s + u"P"_s + u" "_s + u"01"_s + u"01234"_s + u"5"_s +
            u"000000012345"_s + u"6"_s + u" "_s + u"241000013"_s + sp(11) + u"1"_s + u"1"_s + u" "_s +
            u"2"_s + u"2"_s + u"000123/01"_s + sp(6) + u"10052024"_s + u"000000000015000"_s + u"00000"_s +
            u" "_s + u"DM"_s + u"N"_s + u"10042024"_s + u"2"_s + u"11052024"_s + u"000000000000300"_s +
            u"0"_s + zs(8) + zs(45) + u"0000000000000000000123/01"_s + u"3"_s + u"00"_s + u"1"_s + u"000"_s +
            u"09"_s + zs(10) + u" "_s,
        u"00100013"_s + u"00002"_s + u"Q"_s + u" "_s + u"01"_s + u"1"_s + u"000012345678909"_s +
            u"JOSE DA SILVA"_s + sp(27) + u"RUA DAS FLORES 10"_s + sp(23) + u"CENTRO"_s + sp(9) +
            u"89000000"_s + u"BLUMENAU"_s + sp(7) + u"SC"_s + u"0"_s + zs(15) + sp(40) + u"000"_s + sp(28),
        u"00100013"_s + u"00003"_s + u"R"_s + u" "_s + u"01"_s + u"0"_s + u"00000000"_s + zs(15) + u"0"_s +
            u"00000000"_s + zs(15) + u"2"_s + u"11052024"_s + u"000"_s + u"000000000200"_s + sp(10) + sp(10) +
            multa + sp(40) + sp(20) + u"00000000"_s + u"000"_s + u"00000"_s + u" "_s + zs(12) + sp(2) +
            u"0"_s + sp(9),
        u"001"_s + u"0001"_s + u"3"_s + u"00004"_s + u"S"_s + u" "_s + u"01"_s + u"0"_s + multa + sp(10) +
            sp(160) + sp(22),
        u"001"_s + u"0001"_s + u"5"_s + sp(9) + u"000006"_s + u"000001"_s + u"00000000000015000"_s + zs(69) +
            sp(8) + sp(117),
        u"001"_s + u"9999"_s + u"9"_s + sp(9) + u"000001"_s + u"000008"_s + u"000000"_s + sp(205),
    };
    ASSERT_EQ(linhas.size(), esperado.size());
    for (int i = 0; i < linhas.size(); ++i)
        EXPECT_EQ(linhas[i], esperado[i]) << "linha " << i;
}

// Every path: each line 240 columns; the records of two titles and their detail sequences; the header
// versions; the counts of the trailers.
TEST(Cnab240, PathsWriteTheirRecordsAndCounters)
{
    struct Caso
    {
        const char *banco;
        const char *tipoCart;
        const char *versoes; // file header 164-166, batch header 014-016
        const char *segmentos;
    };
    const Caso casos[] = {
        {"748", "1", "081040", "P1 Q2 R3 P4 Q5 R6"},
        {"341", "1", "040030", "P1 Q2 R3 P4 Q5 R6"},
        {"001", "1", "042042", "P1 Q2 R3 S4 P5 Q6 R7 S8"},
        {"033", "1", "040030", "P1 Q2 R3 S4 P5 Q6 R7 S8"},
        {"237", "CNAB 240", "084042", "P1 Q2 R3 P4 Q5 R6"},
        {"756", "1", "081040", "P1 Q2 R3 S4 P5 Q6 R7 S8"},
        {"041", "1", "040020", "P1 Q2 R3 P4 Q5 R6"},
        {"041", "CNAB 240 - Layout 103", "103060", "P1 Q2 R3 P4 Q5 R6"},
        {"085", "1", "087045", "P1 Q2 R3 P4 Q5 R6"},
        {"133", "CNAB 240", "084042", "P1 Q2 R3 P4 Q5 R6"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.banco) + " " + c.tipoCart);
        TCarteiraRemessa w = carteira(c.banco);
        w.TipoCart = QString::fromLatin1(c.tipoCart);
        const TPerfilCnab240 *perfil = PerfilCnab240(w.CodBanco, w.TipoCart, w.Cnab);
        ASSERT_NE(perfil, nullptr);
        const TEmitenteRemessa loja = emitente();
        TRemessaCnab240 r(*perfil, w, loja, kDataServidor, kHoraServidor, true);
        QStringList linhas = r.abre();
        TTituloRemessa t = titulo();
        linhas << r.titulo(t, sacado());
        t.NossoNum = QStringLiteral("241000021");
        t.Valor = reais("300");
        linhas << r.titulo(t, sacado());
        linhas << r.fecha();
        for (const QString &l : linhas)
            EXPECT_EQ(l.size(), 240);
        EXPECT_EQ(linhas[0].mid(163, 3) + linhas[1].mid(13, 3), QString::fromLatin1(c.versoes));
        EXPECT_EQ(linhas[0].mid(157, 6), u"000042"_s);
        EXPECT_EQ(linhas[1].mid(183, 8), u"00000042"_s);
        EXPECT_EQ(segmentos(linhas), QString::fromLatin1(c.segmentos));
        const QString trailerLote = linhas[linhas.size() - 2];
        EXPECT_EQ(trailerLote.mid(17, 6).toInt(), linhas.size() - 2);
        EXPECT_EQ(linhas.last().mid(23, 6).toInt(), linhas.size());
        if (w.CodBanco != u"748"_s) {
            EXPECT_EQ(trailerLote.mid(23, 6), u"000002"_s);
            EXPECT_EQ(trailerLote.mid(29, 17), u"00000000000045000"_s);
        }
    }
}

TEST(Cnab240, SantanderOneTitleGivesBatchSixAndFileEight)
{
    const QStringList linhas = arquivo(carteira("033"), titulo(), sacado());
    EXPECT_EQ(segmentos(linhas), u"P1 Q2 R3 S4"_s);
    EXPECT_EQ(linhas[6].mid(17, 6), u"000006"_s);
    EXPECT_EQ(linhas[7].mid(23, 6), u"000008"_s);
}

// Segment S only when asked for and when line 1 or line 5 has text; the counters do not move otherwise.
TEST(Cnab240, SegmentSWhenTickedAndLinesGiven)
{
    struct Caso
    {
        bool ticado;
        const char *linha1;
        const char *linha3;
        const char *segmentos;
    };
    const Caso casos[] = {{true, "Multa <Multa>", "", "P1 Q2 R3 S4"},
                          {false, "Multa <Multa>", "", "P1 Q2 R3"},
                          {true, "", "texto da linha 3", "P1 Q2 R3"}};
    for (const char *banco : {"001", "756"})
        for (const Caso &c : casos) {
            TCarteiraRemessa w = carteira(banco);
            w.LinhasInstrucao[0] = QString::fromUtf8(c.linha1);
            w.LinhasInstrucao[2] = QString::fromUtf8(c.linha3);
            const QStringList linhas = arquivo(w, titulo(), sacado(), c.ticado);
            EXPECT_EQ(segmentos(linhas), QString::fromLatin1(c.segmentos)) << banco;
            if (QString::fromLatin1(c.segmentos).contains(u'S')) {
                const QString s = linhas[5];
                EXPECT_EQ(s.mid(17, 1), QString::fromLatin1(banco) == u"001"_s ? u"0"_s : u"3"_s);
                EXPECT_EQ(s.mid(18, 40), QStringLiteral("Multa  R$ 3,00") + sp(26));
            }
        }
}

// The placeholders: each title starts again from the wallet's lines.
TEST(Cnab240, PlaceholdersAreFilledPerTitle)
{
    TCarteiraRemessa w = carteira("748");
    w.LinhasInstrucao[0] = QStringLiteral("Multa de <Multa>");
    w.LinhasInstrucao[1] = QStringLiteral("Juros <Juro> ao dia");
    w.LinhasInstrucao[2] = QStringLiteral("Protesto em <DataP>");
    w.ProtestoDias = 5;
    TTituloRemessa t = titulo();
    auto l = LinhasInstrucaoTitulo(w, t);
    EXPECT_EQ(l[0], u"Multa de  R$ 3,00"_s);
    EXPECT_EQ(l[1], u"Juros  R$ 0,15 ao dia"_s);
    EXPECT_EQ(l[2], u"Protesto em  16/05/2024"_s);
    t.Valor = reais("300");
    EXPECT_EQ(LinhasInstrucaoTitulo(w, t)[0], u"Multa de  R$ 6,00"_s);
    EXPECT_EQ(w.LinhasInstrucao[0], u"Multa de <Multa>"_s);
    t.Valor = reais("1234.5");
    w.Multa = reais("100");
    EXPECT_EQ(LinhasInstrucaoTitulo(w, t)[0], u"Multa de  R$ 1234,50"_s);
}

// Field variants of segment P by bank.
TEST(Cnab240, SegmentPFieldVariants)
{
    // Bradesco, wallet 09, number 123: 009, 00000, 00000000123 and the digit over 09 + 00000000123.
    {
        TCarteiraRemessa w = carteira("237");
        w.TipoCart = QStringLiteral("CNAB 240");
        w.Carteira = QStringLiteral("09");
        TTituloRemessa t = titulo();
        t.NossoNum = QStringLiteral("123");
        const QString p = arquivo(w, t, sacado())[2];
        // The digit by hand: 0 9 0 0 0 0 0 0 0 0 1 2 3 with weights (right to left) 2 3 4 5 6 7 2 3 4 5 6 7
        // 2: 3*2 + 2*3 + 1*4 + 9*7 (the "9" is the 12th from the right, weight 7) = 6 + 6 + 4 + 63 = 79; 79
        // mod 11 = 2; 11 - 2 = 9.
        EXPECT_EQ(p.mid(37, 20), u"009"_s + u"00000"_s + u"00000000123"_s + u"9"_s);
        // JUROS_TIPO "D" 0,10: code 2 and 0,10 x 100 x 30.
        EXPECT_EQ(p.mid(117, 1), u"2"_s);
        EXPECT_EQ(p.mid(126, 15), u"000000000000300"_s);
    }
    // Banco do Brasil with branch and account typed with their digits, and without.
    {
        TCarteiraRemessa w = carteira("001");
        w.Agencia = QStringLiteral("1234-5");
        w.Conta = QStringLiteral("12345-6");
        QString p = arquivo(w, titulo(), sacado())[2];
        EXPECT_EQ(p.mid(17, 20), u"012345000000012345"_s + QStringLiteral("6 "));
        w.Agencia = QStringLiteral("1234");
        w.Conta = QStringLiteral("123456");
        p = arquivo(w, titulo(), sacado())[2];
        EXPECT_EQ(p.mid(17, 20), u"01234 000000123456  "_s);
    }
    // Sicoob: the instalment from the document's last two characters.
    for (const auto &[documento, parcela] : {std::pair{"1234/02", "02"}, std::pair{"ABC", "01"}}) {
        TTituloRemessa t = titulo();
        t.Documento = QString::fromLatin1(documento);
        const QString p = arquivo(carteira("756"), t, sacado())[2];
        EXPECT_EQ(p.mid(37, 20), u"0241000013"_s + QString::fromLatin1(parcela) + u"014"_s + sp(5));
    }
    // Protest and credit-bureau days.
    {
        TCarteiraRemessa w = carteira("748");
        w.ProtestoDias = 2;
        EXPECT_EQ(arquivo(w, titulo(), sacado())[2].mid(220, 3), u"100"_s);
        w.NegativarDias = 30;
        EXPECT_EQ(arquivo(w, titulo(), sacado())[2].mid(220, 3), u"830"_s);
        TCarteiraRemessa a = carteira("085");
        a.NegativarDias = 30;
        EXPECT_EQ(arquivo(a, titulo(), sacado())[2].mid(220, 3), u"230"_s);
    }
    // Itaú: the stored number and the modulo-10 digit of branch 0718 and account 12345.
    {
        TCarteiraRemessa w = carteira("341");
        TTituloRemessa t = titulo();
        t.NossoNum = QStringLiteral("109123456787");
        const QString p = arquivo(w, t, sacado())[2];
        EXPECT_EQ(p.mid(37, 20), u"109123456787"_s + sp(8));
        EXPECT_EQ(p.mid(36, 1), DigitoAgenciaContaItau(w));
        EXPECT_EQ(p.mid(23, 14), u"000000012345 "_s + DigitoAgenciaContaItau(w));
    }
}

// Headers: Banco do Brasil's branch with "X", Bradesco's account digit after "-", a store by CPF.
TEST(Cnab240, HeaderFieldVariants)
{
    TCarteiraRemessa bb = carteira("001");
    bb.Agencia = QStringLiteral("1234X");
    bb.Convenio = QStringLiteral("1234567");
    bb.Carteira = QStringLiteral("17-019");
    QStringList l = arquivo(bb, titulo(), sacado());
    EXPECT_EQ(l[0].mid(52, 6), u"01234X"_s);
    EXPECT_EQ(l[0].mid(32, 20), u"00123456700141701"_s + QStringLiteral("9  "));
    EXPECT_EQ(l[1].mid(33, 20), l[0].mid(32, 20));
    bb.Agencia = QStringLiteral("12345");
    bb.Conta = QStringLiteral("12345-X");
    l = arquivo(bb, titulo(), sacado());
    EXPECT_EQ(l[0].mid(52, 6), u"012345"_s);
    EXPECT_EQ(l[1].mid(59, 13), u"000000012345X"_s);

    TCarteiraRemessa br = carteira("237");
    br.TipoCart = QStringLiteral("CNAB 240");
    br.Conta = QStringLiteral("1234-56");
    l = arquivo(br, titulo(), sacado());
    EXPECT_EQ(l[0].mid(71, 1), u"6"_s);
    EXPECT_EQ(l[1].mid(72, 1), u"6"_s);
    br.Conta = QStringLiteral("12345-6");
    l = arquivo(br, titulo(), sacado());
    EXPECT_EQ(l[0].mid(71, 1), u" "_s);
    EXPECT_EQ(l[1].mid(72, 1), u" "_s);

    const TPerfilCnab240 *perfil = PerfilCnab240(u"341"_s, u"1"_s, u"240"_s);
    TEmitenteRemessa cpf{QStringLiteral("Loja"), QStringLiteral("123.456.789-09")};
    TCarteiraRemessa it = carteira("341");
    TRemessaCnab240 r(*perfil, it, cpf, kDataServidor, kHoraServidor, true);
    const QStringList cab = r.abre();
    EXPECT_EQ(cab[0].mid(17, 15), u"1   12345678909"_s);

    TCarteiraRemessa cr = carteira("133");
    cr.TipoCart = QStringLiteral("CNAB 240");
    EXPECT_EQ(arquivo(cr, titulo(), sacado())[0].mid(32, 20), zs(20));
    TCarteiraRemessa ai = carteira("085");
    EXPECT_EQ(arquivo(ai, titulo(), sacado())[0].mid(32, 20), u"12345"_s + sp(15));
}

// Movement codes: a write-off request "02" (Bradesco too), a changed Sicredi title "31"; segment Q keeps
// "01" except on Sicoob.
TEST(Cnab240, MovementCodes)
{
    struct Caso
    {
        const char *banco;
        int status;
        const char *inv;
        const char *p;
        const char *q;
    };
    const Caso casos[] = {{"748", 11, "N", "02", "01"},
                          {"748", 11, "R", "31", "01"},
                          {"341", 0, "R", "01", "01"},
                          {"237", 11, "S", "02", "01"},
                          {"756", 11, "S", "02", "02"}};
    for (const Caso &c : casos) {
        TCarteiraRemessa w = carteira(c.banco);
        if (w.CodBanco == u"237"_s)
            w.TipoCart = QStringLiteral("CNAB 240");
        TTituloRemessa t = titulo();
        t.IdStatus = c.status;
        t.InvTransmit = QString::fromLatin1(c.inv);
        const QStringList l = arquivo(w, t, sacado());
        EXPECT_EQ(l[2].mid(15, 2), QString::fromLatin1(c.p)) << c.banco;
        EXPECT_EQ(l[3].mid(15, 2), QString::fromLatin1(c.q)) << c.banco;
        EXPECT_EQ(l[4].mid(15, 2), QString::fromLatin1(c.p)) << c.banco;
    }
}

// Payer inscription: CNPJ "2"; CPF "1"; neither: "0" on Sicredi, Ailos and Cresol, "1" elsewhere.
TEST(Cnab240, PayerInscriptionType)
{
    TSacadoRemessa pj = sacado();
    pj.Cpf.clear();
    pj.Cnpj = QStringLiteral("98.765.432/0001-10");
    pj.CpfCnpj = pj.Cnpj;
    TSacadoRemessa nenhum = sacado();
    nenhum.Cpf = QStringLiteral("1234");
    for (const auto &[banco, semDoc] :
         {std::pair{"748", "0"}, std::pair{"085", "0"}, std::pair{"341", "1"}}) {
        EXPECT_EQ(arquivo(carteira(banco), titulo(), pj)[3].mid(17, 16), u"2098765432000110"_s) << banco;
        EXPECT_EQ(arquivo(carteira(banco), titulo(), sacado())[3].mid(17, 1), u"1"_s) << banco;
        EXPECT_EQ(arquivo(carteira(banco), titulo(), nenhum)[3].mid(17, 1), QString::fromLatin1(semDoc))
            << banco;
    }
}

// Segment R variants: Banrisul's older layout drops the fine's last digit and writes code 3; Itaú has no
// line 2; Ailos writes code 2 without a fine.
TEST(Cnab240, SegmentRVariants)
{
    TCarteiraRemessa w = carteira("041");
    w.LinhasInstrucao[1] = QStringLiteral("linha 2");
    QString r = arquivo(w, titulo(), sacado())[4];
    EXPECT_EQ(r.mid(65, 1), u"3"_s);
    EXPECT_EQ(r.mid(74, 15), u"000000000000020"_s);
    EXPECT_EQ(r.mid(139, 40), R(u"linha 2"_s, 40));
    w.TipoCart = QStringLiteral("CNAB 240 - Layout 103");
    r = arquivo(w, titulo(), sacado())[4];
    EXPECT_EQ(r.mid(65, 1), u"2"_s);
    EXPECT_EQ(r.mid(74, 15), u"000000000000200"_s);
    TCarteiraRemessa it = carteira("341");
    it.LinhasInstrucao[1] = QStringLiteral("linha 2");
    EXPECT_EQ(arquivo(it, titulo(), sacado())[4].mid(139, 40), sp(40));
    TCarteiraRemessa ai = carteira("085");
    ai.Multa = {};
    r = arquivo(ai, titulo(), sacado())[4];
    EXPECT_EQ(r.mid(65, 1), u"2"_s);
    EXPECT_EQ(r.mid(74, 15), zs(15));
}

TEST(Cnab240, NoOwnPathForOtherWallets)
{
    EXPECT_EQ(PerfilCnab240(u"341"_s, u"1"_s, u"400"_s), nullptr);
    EXPECT_EQ(PerfilCnab240(u"237"_s, u"CNAB 400"_s, u"400"_s), nullptr);
    EXPECT_EQ(PerfilCnab240(u"104"_s, u"SIGCB CR"_s, u"240"_s), nullptr);
    EXPECT_EQ(PerfilCnab240(u"133"_s, u"CNAB 400"_s, u"400"_s), nullptr);
}

TEST(RegistroFixo, RefusesGapsAndWrongWidths)
{
    TRegistroFixo r(5);
    r.campo(1, 2, u"ab"_s);
    EXPECT_THROW(r.campo(4, 1, u"x"_s), std::logic_error);
    r.campo(3, 2, u"c"_s);
    EXPECT_THROW((void)r.linha(), std::logic_error);
    r.campo(5, 1, u"defg"_s);
    EXPECT_EQ(r.linha(), u"abc d"_s);
}

// Each fitting written in the field's own columns: digits keep their first characters behind zeros, text
// right-aligned keeps its first behind blanks, a number's text behind zeros (its first digits kept).
TEST(RegistroFixo, FitsEachKindInItsColumns)
{
    TRegistroFixo r(30);
    r.zerosFrente(1, 5, u"12"_s).zerosFrente(6, 3, u"98765"_s).brancosFrente(9, 4, u"ab"_s);
    r.brancosFrente(13, 2, u"xyz"_s).numero(15, 6, 4071).numero(21, 3, -5).numero(24, 4, 123456);
    r.campo(28, 3, u"é"_s);
    EXPECT_EQ(r.linha(), u"00012987  abxy0040710-51234é  "_s);
    TRegistroFixo zeros(2);
    zeros.numero(1, 2, 0);
    EXPECT_EQ(zeros.linha(), u"00"_s);
}

// A number at the edge of its width: the widest that fits fills the field, one more digit keeps the first
// ones, and the largest number fits 19 columns (a wider field puts zeros in front).
TEST(RegistroFixo, NumbersAtTheEdgeOfTheirWidth)
{
    const struct
    {
        int tamanho;
        qint64 valor;
        QString campo;
    } casos[] = {
        {1, 7, u"7"_s},
        {1, 10, u"1"_s},
        {4, 9999, u"9999"_s},
        {4, 10000, u"1000"_s},
        {4, 1, u"0001"_s},
        {19, std::numeric_limits<qint64>::max(), u"9223372036854775807"_s},
        {20, std::numeric_limits<qint64>::max(), u"09223372036854775807"_s},
        {18, std::numeric_limits<qint64>::max(), u"922337203685477580"_s},
        {3, -12, u"-12"_s},
    };
    for (const auto &c : casos) {
        TRegistroFixo r(c.tamanho);
        r.numero(1, c.tamanho, c.valor);
        EXPECT_EQ(r.linha(), c.campo) << c.tamanho << " " << c.valor;
    }
}

// Records written one after the other into one text: each takes its columns at the end, the text holds
// them all, and a record whose fields stop short is refused.
TEST(RegistroFixo, RecordsWrittenIntoOneText)
{
    QString texto = u"cab"_s;
    {
        TRegistroFixo a(texto, 4);
        a.campo(1, 2, u"ab"_s).numero(3, 2, 7);
        a.confere();
    }
    texto += u"|"_s;
    TRegistroFixo b(texto, 3);
    b.campo(1, 2, u"x"_s);
    EXPECT_THROW(b.confere(), std::logic_error);
    b.campo(3, 1, u"z"_s);
    b.confere();
    EXPECT_EQ(b.linha(), u"x z"_s);
    EXPECT_EQ(texto, u"cabab07|x z"_s);
    b.campo(4, 1, u"!"_s);
    EXPECT_THROW(b.confere(), std::logic_error);
}

// An amount read from its columns: digits of cents with zeros or blanks in front, blanks (or the line's
// end) read as zero, anything else refused; a long field of digits is read whole.
TEST(RegistroFixo, AmountsReadFromTheirColumns)
{
    const struct
    {
        QString linha;
        TCampoFixo campo;
        std::optional<qint64> centavos;
    } casos[] = {
        {u"P000000000123456X"_s, {2, 15}, 123456},
        {u"P  1234567890123 X"_s, {2, 15}, 1234567890123},
        {u"P               X"_s, {2, 15}, 0},
        {u"P00012"_s, {2, 15}, 12},
        {u"P"_s, {2, 15}, 0},
        {u"P0001 2"_s, {2, 6}, std::nullopt},
        {u"P00-12"_s, {2, 5}, std::nullopt},
        {u"P0012,5"_s, {2, 6}, std::nullopt},
        {u"P012345678901234567"_s, {2, 18}, 12345678901234567},
        {u"P0000000000000000000000012"_s, {2, 25}, 12},
    };
    for (const auto &c : casos) {
        const std::optional<platform::Currency> lido = LeCentavos(c.linha, c.campo);
        ASSERT_EQ(lido.has_value(), c.centavos.has_value()) << c.linha.toStdString();
        if (c.centavos)
            EXPECT_EQ(lido->raw(), platform::Currency::Scale / 100 * *c.centavos) << c.linha.toStdString();
    }
}

// File names of one day: the bank's name, its alternate, then numbered stems; Sicredi and Cresol end.
TEST(NomesRemessa, NamesOfADayNeverReuseAFile)
{
    const QDate dia(2026, 12, 31);
    struct Caso
    {
        TNomeArquivo tipo;
        std::vector<const char *> nomes;
    };
    const Caso casos[] = {
        {TNomeArquivo::DiaTxt, {"311226.TXT", "311226.bak", "311226_3.bak", "311226_4.bak"}},
        {TNomeArquivo::Dia240, {"311226.240", "311226.bak", "311226_3.bak"}},
        {TNomeArquivo::Bradesco, {"CB311201.REM", "CB311202.REM", "CB311202_3.REM"}},
        {TNomeArquivo::Cresol, {"31122601.REM", "31122602.REM", "31122603.REM"}},
        {TNomeArquivo::Sicredi,
         {"12345D31.CRM", "12345D31.RM2", "12345D31.RM3", "12345D31.RM4", "12345D31.RM5", "12345D31.RM6",
          "12345D31.RM7", "12345D31.RM8", "12345D31.RM9", "12345D31.RM0", ""}},
    };
    for (const Caso &c : casos) {
        std::set<QString> existentes;
        for (const char *esperado : c.nomes) {
            const QString nome = NomeArquivoRemessa(
                c.tipo, u"12345678"_s, dia, [&](const QString &n) { return existentes.count(n) > 0; });
            EXPECT_EQ(nome, QString::fromLatin1(esperado));
            existentes.insert(nome);
        }
    }
    std::set<QString> cheio;
    for (int n = 1; n <= 99; ++n)
        cheio.insert(QStringLiteral("311226%1.REM").arg(n, 2, 10, QChar(u'0')));
    EXPECT_EQ(NomeArquivoRemessa(TNomeArquivo::Cresol, {}, dia,
                                 [&](const QString &n) { return cheio.count(n) > 0; }),
              QString());
    EXPECT_EQ(NomeArquivoRemessa(TNomeArquivo::Sicredi, u"123"_s, QDate(2026, 10, 5),
                                 [](const QString &) { return false; }),
              u"00123O05.CRM"_s);
}

// The wallet chooses the path: its bank, its CNAB field and its type as the selection table reads them.
TEST(Cnab240Caminhos, TheWalletsBankAndTypeChooseThePath)
{
    struct Caso
    {
        const char16_t *banco, *tipo, *cnab, *caminho; // caminho null: no file of this program's own
    } casos[] = {
        {u"748", u"", u"", u"Sicredi"},
        {u"341", u"", u"240", u"Itaú"},
        {u"341", u"", u"400", nullptr},
        {u"001", u"", u" 240 ", u"Banco do Brasil"},
        {u"033", u"", u"400", nullptr},
        {u"237", u" CNAB 240 ", u"", u"Bradesco"},
        {u"237", u"CNAB 400", u"240", nullptr},
        {u"756", u"", u"", u"Sicoob"},
        {u"041", u"CNAB 240 - Layout 103", u"", u"Banrisul Layout 103"},
        {u"041", u" CNAB 240 - Layout 103", u"", u"Banrisul"},
        {u"085", u"", u"", u"Ailos"},
        {u"133", u"CNAB 240", u"", u"Cresol"},
        {u"133", u" CNAB 240", u"", nullptr},
        {u"104", u"", u"240", nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE((QString::fromUtf16(c.banco) + u'|' + QString::fromUtf16(c.tipo) + u'|' +
                      QString::fromUtf16(c.cnab))
                         .toStdString());
        const TPerfilCnab240 *p = PerfilCnab240(QString::fromUtf16(c.banco), QString::fromUtf16(c.tipo),
                                                QString::fromUtf16(c.cnab));
        EXPECT_EQ((p ? QString::fromUtf16(p->Caminho) : QString()).toStdString(),
                  (c.caminho ? QString::fromUtf16(c.caminho) : QString()).toStdString());
    }
}

// FEBRABAN's file trailer filled from its standard fields: a difference takes the place of every standard
// field it covers, the others are their literal, zeros or blanks; a difference that does not start where a
// standard field starts is refused.
TEST(Febraban240, StandardBodyTakesTheDifferencesInPlaceOfTheFieldsTheyCover)
{
    TRegistroFixo r = Moldura240(u"999"_s, u"9999"_s, u"9"_s);
    const TDiferenca240 diferencas[] = {{{24, 12}, u"000007ABCDEF"_s}};
    CorpoPadrao240(r, TRegistro240::TrailerArquivo, diferencas, Vazio240);
    EXPECT_EQ(r.linha(),
              u"99999999"_s + QString(9, u' ') + u"000001"_s + u"000007ABCDEF"_s + QString(205, u' '));

    TRegistroFixo fora = Moldura240(u"999"_s, u"9999"_s, u"9"_s);
    const TDiferenca240 foraDeCampo[] = {{{25, 5}, u"00007"_s}};
    EXPECT_THROW(CorpoPadrao240(fora, TRegistro240::TrailerArquivo, foraDeCampo, Vazio240), std::logic_error);
}

// Every standard body runs from the end of its frame (18; the batch header's 9) to 240 without a gap or an
// overlap, the return's segments T and U too.
TEST(Febraban240, EveryStandardBodyCoversItsRecord)
{
    for (const TRegistro240 registro :
         {TRegistro240::SegmentoP, TRegistro240::SegmentoR, TRegistro240::TrailerLote,
          TRegistro240::TrailerArquivo, TRegistro240::HeaderArquivo, TRegistro240::HeaderLote,
          TRegistro240::SegmentoT, TRegistro240::SegmentoU}) {
        SCOPED_TRACE(int(registro));
        int proxima = registro == TRegistro240::HeaderLote ? 9 : 18;
        for (const TCampoPadrao240 &campo : Padrao240(registro)) {
            EXPECT_EQ(campo.Posicao, proxima);
            proxima = campo.Posicao + campo.Tamanho;
        }
        EXPECT_EQ(proxima, 241);
    }
}

// The fields a return is read by, at FEBRABAN's positions (its CNAB 240 manual, segments T and U and the file
// header); a field the record does not hold is refused.
TEST(Febraban240, TheReturnsFieldsAreTheStandardsPositions)
{
    struct Caso
    {
        TRegistro240 registro;
        TDado240 dado;
        int posicao, tamanho;
    } casos[] = {
        {TRegistro240::HeaderArquivo, TDado240::NomeBanco, 103, 30},
        {TRegistro240::HeaderArquivo, TDado240::CodigoArquivo, 143, 1},
        {TRegistro240::HeaderArquivo, TDado240::Agora, 144, 8},
        {TRegistro240::SegmentoT, TDado240::NossoNumero, 38, 20},
        {TRegistro240::SegmentoT, TDado240::NumeroDocumento, 59, 15},
        {TRegistro240::SegmentoT, TDado240::Vencimento, 74, 8},
        {TRegistro240::SegmentoT, TDado240::ValorDocumento, 82, 15},
        {TRegistro240::SegmentoT, TDado240::SeuNumero, 106, 25},
        {TRegistro240::SegmentoU, TDado240::ValorPago, 78, 15},
        {TRegistro240::SegmentoU, TDado240::ValorLiquido, 93, 15},
        {TRegistro240::SegmentoU, TDado240::DataOcorrencia, 138, 8},
    };
    for (const Caso &c : casos) {
        const TCampoFixo campo = Campo240(c.registro, c.dado);
        EXPECT_EQ(campo.Posicao, c.posicao) << int(c.dado);
        EXPECT_EQ(campo.Tamanho, c.tamanho) << int(c.dado);
    }
    EXPECT_THROW(Campo240(TRegistro240::SegmentoU, TDado240::NossoNumero), std::logic_error);
}

/*
 * Checks small routines used around the sale: SQL filters, text and date parsing, titles and
 * money, printer choice, files and base64, shortcut keys, customer cards and item locations. The
 * tests have no common fixture and most are tables of cases run through one function. Those that
 * need the database first write the rows they look at, and where older rows would disturb the
 * result they empty the tables before that.
 */
#include "routines_fixture.h"

#include <QFile>
#include <QTemporaryDir>

#include "platform/core/convert_error.h"
#include "pos/station/pos_routines.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/data/item_locations.h"
#include "shared/routines/system/file_base64.h"
#include "shared/routines/text/sale_texts.h"

using namespace rotinas_teste;
using namespace tavil::shared;
using tavil::platform::Currency;

namespace {

TEST(RotinasPdvTest, FiltroDiasRegistroInicial)
{
    // The filter becomes part of an SQL text, so only a whole positive number may pass: 30 gives
    // the date condition, while zero, negatives and a number followed by more text give a single
    // space, which can be appended without effect.
    const struct
    {
        const char *conteudo; // nullptr: no row
        QString esperado;
    } casos[] = {
        {nullptr, QStringLiteral(" ")}, {"0", QStringLiteral(" ")},
        {"x", QStringLiteral(" ")},     {"30; delete from TB_ESTOQUE", QStringLiteral(" ")},
        {"-5", QStringLiteral(" ")},    {"30", QStringLiteral(" and DT_EMISSAO >= current_date - 30")},
    };
    for (const auto &c : casos) {
        // Emptied for each case, or the row of the case before would still be there when conteudo
        // is nullptr.
        tavil::test::TestDatabase::instance().emptyTables({QStringLiteral("TB_PARAMETRO")});
        if (c.conteudo)
            ASSERT_FALSE(GravaParametro(conexao(), QStringLiteral("REGISTRO_INICIAL"),
                                        QLatin1String(c.conteudo), QString()));
        EXPECT_EQ(tavil::pos::FiltroDiasRegistroInicial(conexao(), QStringLiteral("DT_EMISSAO")), c.esperado)
            << (c.conteudo ? c.conteudo : "(none)");
    }
}

TEST(RotinasPdvTest, TextoEntre)
{
    // The end marker counts only after the start marker, so the text with ] before [ gives
    // nothing. A missing or empty start marker also gives nothing, even when the markers are to be
    // kept. Brackets are plain characters here, not a pattern.
    const struct
    {
        QString texto, inicio, fim;
        bool manter;
        QString esperado;
    } casos[] = {
        {QStringLiteral("<a><nCFe>123</nCFe></a>"), QStringLiteral("<nCFe>"), QStringLiteral("</nCFe>"),
         false, QStringLiteral("123")},
        {QStringLiteral("<a><nCFe>123</nCFe></a>"), QStringLiteral("<nCFe>"), QStringLiteral("</nCFe>"), true,
         QStringLiteral("<nCFe>123</nCFe>")},
        {QStringLiteral("fim] antes [inicio"), QStringLiteral("["), QStringLiteral("]"), false, QString()},
        {QStringLiteral("sem marcador"), QStringLiteral("<x>"), QStringLiteral("</x>"), true, QString()},
        {QStringLiteral("<x>y</x>"), QString(), QStringLiteral("</x>"), false, QString()},
        {QStringLiteral("<![CDATA[http://q]]>"), QStringLiteral("<![CDATA["), QStringLiteral("]]>"), false,
         QStringLiteral("http://q")},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TextoEntre(c.texto, c.inicio, c.fim, c.manter), c.esperado) << c.texto.toStdString();
}

TEST(RotinasPdvTest, ValidaTeclaVencimento)
{
    // A slash needs a digit before it: it is refused on an empty text and right after another
    // slash. The length limit shows in the two long rows: ten characters still take a digit,
    // eleven do not. Character 8 is backspace and must pass, or the user could not correct the
    // text.
    const struct
    {
        QString texto;
        QChar tecla;
        bool aceita;
    } casos[] = {
        {QString(), u'/', false},
        {QStringLiteral("10"), u'/', true},
        {QStringLiteral("10/"), u'/', false},
        {QStringLiteral("10/05/"), u'/', false},
        {QStringLiteral("10/05"), u'/', true},
        {QStringLiteral("123456"), u'/', false},
        {QStringLiteral("10/05/2025"), u'1', true},
        {QStringLiteral("10/05/20251"), u'1', false},
        {QStringLiteral("30"), u'5', true},
        {QStringLiteral("30"), u'a', false},
        {QStringLiteral("30"), QChar(8), true},
        {QStringLiteral("30"), u'.', true},
    };
    for (const auto &c : casos) {
        // The function refuses a key by setting it to the null character through the reference, so
        // it gets a copy and the table keeps the original for comparison.
        QChar t = c.tecla;
        ValidaTeclaVencimento(c.texto, t);
        EXPECT_EQ(t != QChar(0), c.aceita)
            << c.texto.toStdString() << " + " << QString(c.tecla).toStdString();
        if (c.aceita)
            EXPECT_EQ(t, c.tecla);
    }
}

TEST(RotinasPdvTest, DataHoraHTTP)
{
    // Only the date is kept. The second case, one second before midnight GMT, must stay on 31
    // December and not be moved to local time.
    EXPECT_EQ(DataHoraHTTP(QStringLiteral("Wed, 05 Mar 2025 14:30:00 GMT")), QDate(2025, 3, 5));
    EXPECT_EQ(DataHoraHTTP(QStringLiteral("Sun, 31 Dec 2023 23:59:59 GMT")), QDate(2023, 12, 31));
    EXPECT_TRUE(DataHoraHTTP(QString()).isNull());
    // An empty text gives a null date, but a text that cannot be read throws. The cases are a
    // month name that is not English, a day that February does not have and a text with no date in
    // it.
    for (const QString &t : {QStringLiteral("Wed, 05 Mrz 2025 14:30:00 GMT"),
                             QStringLiteral("Wed, 31 Feb 2025 x"), QStringLiteral("lixo")})
        EXPECT_THROW(DataHoraHTTP(t), tavil::platform::EConvertError) << t.toStdString();
}

TEST(RotinasPdvTest, TitulosMoedaEReserva)
{
    EXPECT_EQ(TituloContaCliente(QString(), QStringLiteral("PEDIDO"), true),
              QStringLiteral("Conta Cliente (PEDIDO)"));
    EXPECT_EQ(TituloContaCliente(QString(), QStringLiteral("COMANDA"), false), QStringLiteral("COMANDA"));
    // The name is put in first and the article corrected afterwards: da %s becomes da pedido, then
    // do pedido. The next case shows that upper case is matched too and comes out in lower case.
    EXPECT_EQ(TituloContaCliente(QStringLiteral("Relação da %s"), QStringLiteral("pedido"), false),
              QStringLiteral("Relação do pedido"));
    EXPECT_EQ(TituloContaCliente(QStringLiteral("Total DA PEDIDO: %s"), QStringLiteral("X"), false),
              QStringLiteral("Total do pedido: X"));
    // Raw 12345000 is 1234.5 and is filled up to two decimals. With grouping on and a comma as
    // decimal sign, the point becomes the thousands separator.
    EXPECT_EQ(FormataMoedaDecimais(Currency::fromRaw(12345000), u'.', 2, false), QStringLiteral("1234.50"));
    EXPECT_EQ(FormataMoedaDecimais(Currency::fromRaw(12345000), u',', 2, true), QStringLiteral("1.234,50"));
    EXPECT_EQ(ReservaEstoqueParaDescricao(0), QStringLiteral("Ignorar"));
    EXPECT_EQ(ReservaEstoqueParaDescricao(1), QStringLiteral("Avisar Usuário"));
    EXPECT_EQ(ReservaEstoqueParaDescricao(2), QStringLiteral("Solicitar supervisor"));
}

TEST(RotinasPdvTest, IndiceImpressora)
{
    const QStringList lista = {QStringLiteral("Caixa"), QStringLiteral("Cozinha"), QStringLiteral("CAIXA")};
    // Case is ignored and the last match wins: caixa fits entries 0 and 2, and the answer is 2.
    EXPECT_EQ(IndiceImpressora(QStringLiteral("caixa"), lista), 2);
    EXPECT_EQ(IndiceImpressora(QStringLiteral("Cozinha"), lista), 1);
    EXPECT_EQ(IndiceImpressora(QStringLiteral("Bar"), lista), -1);
    // Accented letters must be matched without regard to case as well, which an ASCII-only
    // comparison would miss.
    EXPECT_EQ(IndiceImpressora(QStringLiteral("ação"), {QStringLiteral("AÇÃO")}), 0);
}

TEST(RotinasPdvTest, ArquivosTamanhoEBase64)
{
    QTemporaryDir dir;
    const QString grande = dir.filePath(QStringLiteral("grande.bin"));
    {
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The first factor is qint64 so that the product is not computed in int, where 5368709120
        // does not fit. The size is above 4 GB to catch a length cut to 32 bits.
        ASSERT_TRUE(f.resize(qint64(5) * 1024 * 1024 * 1024)); // sparse
    }
    EXPECT_EQ(TamanhoArquivo(grande), Currency(qint64(5368709120)));
    QFile::remove(grande);
    // A missing file answers -1, which keeps it apart from an empty one.
    EXPECT_EQ(TamanhoArquivo(dir.filePath(QStringLiteral("nada"))), Currency(-1));

    const QString texto = dir.filePath(QStringLiteral("cupom.txt"));
    QByteArray dados;
    // Bytes 0 to 199 include zero and values above 127, which a conversion through text would
    // damage.
    for (int i = 0; i < 200; ++i)
        dados += char(i);
    {
        QFile f(texto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dados);
    }
    const QString b64 = ConverteArquivoBase64(texto);
    const QStringList linhas = b64.split(QStringLiteral("\r\n"));
    // 200 bytes make 67 groups of four, or 268 characters: three lines of 76 and one of 40. A line
    // break after the last line would give a fifth, empty part.
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas[0].size(), 76);
    EXPECT_EQ(linhas[2].size(), 76);
    // Qt's decoder skips the line breaks by default, so the wrapped text can be decoded as it is.
    EXPECT_EQ(QByteArray::fromBase64(b64.toLatin1()), dados);
    EXPECT_TRUE(ConverteArquivoBase64(dir.filePath(QStringLiteral("nada"))).isEmpty());

    QImage img(8, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString png = dir.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(img.save(png));
    const QString imgB64 = ImagemArquivoBase64(png);
    ASSERT_FALSE(imgB64.isEmpty());
    const auto volta = ImagemDeBase64(imgB64);
    ASSERT_TRUE(volta);
    EXPECT_EQ(volta->size(), QSize(8, 4));
    // Text that holds no image gives an empty result, so callers must test it before use.
    EXPECT_FALSE(ImagemDeBase64(QString()));
    EXPECT_FALSE(ImagemDeBase64(QStringLiteral("bm9wZQ==")));
    EXPECT_TRUE(ImagemArquivoBase64(dir.filePath(QStringLiteral("nada.png"))).isEmpty());
    EXPECT_TRUE(StreamParaTexto(nullptr).isEmpty());
}

TEST(RotinasPdvTest, FormaPagamentoDoAtalho)
{
    // Form 3 has to exist already, since the helper loads it and only changes its key.
    teclaDaForma(3, QStringLiteral("Shift F12"));
    // Starts as true so that the first call has to clear it. The flag separates the two meanings
    // of 0: false when the key is not listed at all, true when it is listed but no form is tied to
    // it.
    bool leu = true;
    EXPECT_EQ(tavil::pos::FormaPagamentoDoAtalho(conexao(), 65, false, false, &leu), 0); // no such key
    EXPECT_FALSE(leu);
    EXPECT_EQ(tavil::pos::FormaPagamentoDoAtalho(conexao(), 123, true, false, &leu), 3);
    EXPECT_TRUE(leu);
    EXPECT_EQ(tavil::pos::FormaPagamentoDoAtalho(conexao(), 123, false, true, &leu), 0); // Alt F12: no form
    EXPECT_TRUE(leu);
    EXPECT_EQ(tavil::pos::FormaPagamentoDoAtalho(conexao(), 118, false, false, &leu), 0); // no form tied
    EXPECT_TRUE(leu);
    // The key code comes last, after the part that stands for the modifier.
    EXPECT_EQ(tavil::pos::ComandoAtalho(65, false, true), QStringLiteral("12, 65"));
}

TEST(RotinasPdvTest, ComandasDoCartao)
{
    tavil::test::TestDatabase::instance().emptyTables(
        {QStringLiteral("TB_PREVENDA"), QStringLiteral("TB_PREVENDA_CARTAO")});
    executa(QStringLiteral(
        "insert into TB_PREVENDA_CARTAO (ID_CARTAO, ID_PREVENDA, TIPO, STATUS, HORA_MOVIMENTO) "
        "values (7, 70, 'M', 'U', current_timestamp)"));
    executa(QStringLiteral(
        "insert into TB_PREVENDA (ID_PREVENDA, ID_CARTAO, TIPO, STATUS) values (70, 7, 'C', 'U')"));
    // Same card but status F, so it must not be counted: the expected answer for card 7 is 1, not
    // 2.
    executa(QStringLiteral(
        "insert into TB_PREVENDA (ID_PREVENDA, ID_CARTAO, TIPO, STATUS) values (71, 7, 'C', 'F')"));
    using tavil::pos::tVerificacoesBrasc;
    EXPECT_EQ(tVerificacoesBrasc::verificaComandasAssociadas(conexao(), 7), 1);
    EXPECT_EQ(tVerificacoesBrasc::verificaComandasAssociadas(conexao(), 8), 0);
    // The type must match the TIPO of the card row, which is M; with X the row keeps its status.
    tVerificacoesBrasc::desassociarComanda(conexao(), 7, QStringLiteral("X"));
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_PREVENDA_CARTAO where ID_CARTAO = 7")),
              QStringLiteral("U"));
    tVerificacoesBrasc::desassociarComanda(conexao(), 7, QStringLiteral("M"));
    EXPECT_EQ(
        valor(QStringLiteral("select STATUS || coalesce(ID_PREVENDA, 0) || coalesce(HORA_MOVIMENTO, '-') "
                             "from TB_PREVENDA_CARTAO where ID_CARTAO = 7")),
        QStringLiteral("L0-"));
}

TEST(RotinasPdvTest, RenumeraItemLocais)
{
    // A type made up for the test shows that the routine needs nothing from an element but
    // idVinculoAlteracao.
    struct Local
    {
        int idVinculoAlteracao;
    };
    std::vector<Local> locais = {{1}, {2}, {1}, {3}};
    // Every location linked to 1 moves to 5, here the first and the third; links 2 and 3 stay.
    EXPECT_TRUE(RenumeraItemLocais(locais, 1, 5));
    EXPECT_EQ(locais[0].idVinculoAlteracao, 5);
    EXPECT_EQ(locais[1].idVinculoAlteracao, 2);
    EXPECT_EQ(locais[2].idVinculoAlteracao, 5);
    // The list may also hold shared pointers, and a null entry among them is passed over.
    std::vector<std::shared_ptr<Local>> ponteiros = {std::make_shared<Local>(Local{4}), nullptr};
    EXPECT_TRUE(RenumeraItemLocais(ponteiros, 4, 2));
    EXPECT_EQ(ponteiros[0]->idVinculoAlteracao, 2);
}

} // namespace

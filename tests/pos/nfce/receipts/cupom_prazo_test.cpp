#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

#include <cups/cups.h>

#include "../../../fiscal/danfe/pdf_ferramentas.h"
#include "cupom_apoio.h"
#include "fiscal/danfe/nfe_danfe_fr.h"
#include "platform/core/program_folder.h"
#include "pos/nfce/receipts/impressao.h"
#include "pos/nfce/receipts/nfce_danfe.h"
#include "shared/payments/acquirer/stone_settings.h"
#include "shared/payments/acquirer/stoneconnect_manager.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/parameters/document_routines.h"
#include "standins/cups_server.h"
#include "standins/https_standin.h"
#include "standins/stone_standin.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil::pos;
using namespace tavil::testes::cupom;
using tavil::test::CupsTestServer;

namespace {

// Handed to Venda to adjust the note, as are the two functions below. It overwrites the type of
// payment 0, so the note must already hold at least one payment.
void CreditoLoja(tavil::fiscal::TNFe &nfe)
{
    nfe.pag.Items(0).tPag = tavil::fiscal::TfscFormaPagamento::fpCreditoLoja;
}

void Pix(tavil::fiscal::TNFe &nfe)
{
    nfe.pag.Items(0).tPag = tavil::fiscal::TfscFormaPagamento::fpPagamentoInstantaneo;
}

void CartaoDebito(tavil::fiscal::TNFe &nfe)
{
    nfe.pag.Items(0).tPag = tavil::fiscal::TfscFormaPagamento::fpCartaoDebito;
}

class Comprovantes : public TesteComFila
{
protected:
    void SetUp() override
    {
        TesteComFila::SetUp();
        // A skip or fatal failure inside the base SetUp ends only that function, not this one.
        // Without this check the next line would go on with a fixture that was not fully prepared.
        if (IsSkipped() || HasFatalFailure())
            return;
        amb->Emitente();
    }
    void TearDown() override
    {
        // The terminal functions are static and outlive the test. One test installs a lambda that
        // holds a reference to a local variable, so leaving it in place would let a later print
        // write through a dangling reference.
        TfrmNFCeDanfe::DefineTerminaisPOS({});
        TesteComFila::TearDown();
    }

    // The store-credit payment row of the sale and its receivables.
    void Prazo(int parcelas)
    {
        amb->Sql(QStringLiteral(
                     "insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, VLR_PAGTO) "
                     "values (1, %1, 5, 10)")
                     .arg(kVenda));
        // Number 123 and series 1 are the ones the voucher test expects to see printed as "000123
        // / 1". The receivables carry this same reference, which links them to the sale.
        const QString ref = tavil::shared::MontaDocumentoTitulo(
            123, QStringLiteral("65"), QStringLiteral("1"), QStringLiteral("NFVENDA"));
        // For i = 2 the row gets ID_CTAREC 2, a document ending in "/2", due date 2024-02-15 and
        // an INV_REFERENCIA of the reference followed by "02". The counter fills every %1, while
        // %3 is the same counter padded to two digits.
        for (int i = 1; i <= parcelas; ++i)
            amb->Sql(
                QStringLiteral("insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_VENCTO, VLR_CTAREC, "
                               "INV_REFERENCIA) values (%1, '%2/%1', '2024-0%1-15', 5, '%2%3')")
                    .arg(i)
                    .arg(ref)
                    .arg(i, 2, 10, QLatin1Char('0')));
    }
    // Returns the text of an ErroImpressao, or an empty string when none was thrown; other
    // exceptions pass through and fail the test. A caller that needs special print settings passes
    // its own object, since the default is read afresh from the station on each call.
    QString ImprimeNFCe(TImpressao *configurada = nullptr)
    {
        // Declared before the form because the form receives its address; locals are destroyed in
        // reverse order, so the settings outlive the form.
        TImpressao impressao = TImpressao::DaEstacao(nullptr);
        TfrmNFCeDanfe form(nullptr, QStringLiteral("NFCE"), configurada ? configurada : &impressao);
        try {
            form.ImprimeNFCe(kVenda);
        } catch (const ErroImpressao &e) {
            return e.texto();
        }
        return {};
    }
};

} // namespace

TEST_F(Comprovantes, VendaAPrazoImprimeAsViasComParcelasESaldo)
{
    amb->Estacao(QStringLiteral("VIASPRAZO"), QStringLiteral("2"));
    amb->Parametro(QStringLiteral("NFCE_IMPRIMIR_SALDO"), QStringLiteral("S"));
    amb->Parametro(QStringLiteral("NFCE_IMPRIMIR_CONF_DIVIDA"), QStringLiteral("S"));
    amb->Venda(QStringLiteral("100"), false, true, CreditoLoja);
    Prazo(2);
    ASSERT_EQ(ImprimeNFCe(), QString());
    // One receipt plus the two copies asked for by VIASPRAZO. Index 0 is the receipt, so the
    // vouchers are at 1 and 2. This must be an ASSERT, as the indexed reads below would otherwise
    // run past the list.
    ASSERT_EQ(amb->impressos.size(), 3) << amb->impressos.join(QLatin1Char('\n')).toStdString();
    const QString voucher = amb->textos.at(1);
    for (const char *t : {"Comprovante de Venda a Prazo - Parcelamento", "Nº NFCe/Série.....: 000123 / 1",
                          "Valor Parcelado....: R$ 10,00", "Saldo.....................: Ilimitado", "001",
                          "002", "15/01/2024", "15/02/2024", "Confissão da Dívida", "Assinatura"})
        EXPECT_TRUE(voucher.contains(QString::fromUtf8(t))) << t << "\n" << voucher.toStdString();
    // The second copy must match the first word for word, so the content checks above cover both.
    EXPECT_EQ(amb->textos.at(2), voucher);
}

// Each case removes one condition for the voucher: the first asks for two copies but has no
// store-credit payment, the second has the payment and an instalment but asks for zero copies.
// Both must leave just the receipt in the queue.
TEST_F(Comprovantes, SemLinhaDeCreditoLojaOuSemViasNaoHaComprovante)
{
    struct Caso
    {
        const char *nome;
        void (*ajuste)(tavil::fiscal::TNFe &);
        bool linhaPrazo;
        const char *vias;
    };
    const Caso casos[] = {
        {"PIX sem crédito loja", Pix, false, "2"},
        {"crédito loja com VIASPRAZO 0", CreditoLoja, true, "0"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The old environment has to be gone before its successor is built. Assignment alone would
        // construct the new one first, with both alive for a moment. Starting afresh also drops
        // the previous case's jobs, and the issuer from SetUp with them, hence the Emitente call
        // that follows.
        amb.reset();
        amb = std::make_unique<Ambiente>();
        amb->Emitente();
        amb->Estacao(QStringLiteral("VIASPRAZO"), QString::fromLatin1(c.vias));
        amb->Venda(QStringLiteral("100"), false, true, c.ajuste);
        if (c.linhaPrazo)
            Prazo(1);
        ASSERT_EQ(ImprimeNFCe(), QString());
        EXPECT_EQ(amb->impressos.size(), 1);
    }
}

TEST_F(Comprovantes, TesteDeImpressaoComLogoEQRCode)
{
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::black);
    QByteArray jpeg;
    QBuffer b(&jpeg);
    b.open(QIODevice::WriteOnly);
    logo.save(&b, "JPG");
    // Replaces the issuer stored by SetUp with one that has a logo, encoded in memory so the test
    // needs no image file. No sale is stored, because the test print takes no sale id.
    amb->Emitente(jpeg);
    TImpressao impressao = TImpressao::DaEstacao(nullptr);
    TfrmNFCeDanfe form(nullptr, QStringLiteral("NFCE"), &impressao);
    form.ImprimeNFCeTeste();
    ASSERT_EQ(amb->impressos.size(), 1);
    EXPECT_TRUE(amb->impressos.front().endsWith(QLatin1String("Page1")));
    const QString t = amb->textos.front();
    for (const char *s : {"EMPRESA DE TESTE LTDA", "EMITIDA PARA TESTES DE IMPRESSÃO - SEM VALOR FISCAL",
                          "Número: 000.000.000 - Série: 00", "Protocolo de Autorização: 000000000000000"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
}

class ComprovantesStone : public Comprovantes
{
protected:
    void SetUp() override
    {
        Comprovantes::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(programa.isValid());
        tavil::platform::setProgramFolder(programa.path());
        stone.configura(programa.path());
        amb->Parametro(QStringLiteral("STONE_PRIVATEKEY_2_0"), QStringLiteral("sk_test_0123456789abcdef"));
    }
    void TearDown() override
    {
        tavil::platform::setProgramFolder(QString());
        Comprovantes::TearDown();
    }
    // Links the sale to a terminal order: payment row 7 belongs to the sale, and the card row
    // points from payment 7 to order or_77. That id later appears in the path of the print
    // request.
    void PedidoDoCartao()
    {
        amb->Sql(QStringLiteral(
                     "insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, VLR_PAGTO) "
                     "values (7, %1, 4, 10)")
                     .arg(kVenda));
        amb->Sql(QStringLiteral("insert into TB_NFCE_BANDEIRA (ID_NUMPAG, PEDIDO_ID) values (7, 'or_77')"));
    }

    QTemporaryDir programa;
    tavil::test::StoneStandIn stone;
    // Installed while the fixture is constructed, before SetUp, and held until it is destroyed, so
    // messages are recorded during the whole test.
    std::shared_ptr<tavil::test::RecordingMessageHook> mensagens =
        tavil::test::RecordingMessageHook::install();
};

TEST_F(ComprovantesStone, ImpressoNoTerminalNaoVaiParaAImpressora)
{
    // Clears card rows left by earlier work, so the only order a print can find is the one
    // PedidoDoCartao inserts.
    amb->Sql(QStringLiteral("delete from TB_NFCE_BANDEIRA"));
    amb->Venda(QStringLiteral("100"), false, true, CartaoDebito);
    PedidoDoCartao();
    stone.criaPedido(QStringLiteral("or_77"), 1000);
    TImpressao impressao = TImpressao::DaEstacao(nullptr);
    impressao.Stone_ImpressaoPOS = true;
    // The caller's settings must be passed in here, or the helper would load the station's own and
    // lose the POS flag set above.
    ASSERT_EQ(ImprimeNFCe(&impressao), QString());
    EXPECT_TRUE(amb->impressos.isEmpty());
    const auto enviados = stone.requests("/posconnect/v1/orders/or_77/prints");
    ASSERT_EQ(enviados.size(), 1u);
    EXPECT_TRUE(QFile::exists(amb->Pdf()));
    EXPECT_TRUE(mensagens->texts().isEmpty());
}

// The key the settings frame saves is stored protected: the receipt sends the terminal the key itself, as
// the sale screen reads it, and never the stored form.
TEST_F(ComprovantesStone, ChaveGravadaPelaConfiguracaoChegaAoTerminalComoDigitada)
{
    const QString chave = QStringLiteral("sk_live_9f8e7d6c5b4a3210");
    ASSERT_TRUE(tavil::shared::acquirer::GravaChavePrivadaStone(
        tavil::test::TestDatabase::instance().connection(), chave));
    // A scope guard: a shared_ptr built with a deleter runs it even for a null pointer, which a
    // unique_ptr would not do. The plain test key is therefore put back even when an ASSERT below
    // leaves the test early.
    const std::shared_ptr<void> devolve(nullptr, [this](void *) {
        amb->Parametro(QStringLiteral("STONE_PRIVATEKEY_2_0"), QStringLiteral("sk_test_0123456789abcdef"));
    });
    // Proves that the stored value differs from the typed key. Without this, the header check at
    // the end would also pass if the key were stored and sent unchanged.
    ASSERT_TRUE(tavil::shared::LeParametro(tavil::test::TestDatabase::instance().connection(),
                                           QStringLiteral("STONE_PRIVATEKEY_2_0"))
                    .startsWith(QLatin1String("GCM:")));
    amb->Sql(QStringLiteral("delete from TB_NFCE_BANDEIRA"));
    amb->Venda(QStringLiteral("100"), false, true, CartaoDebito);
    PedidoDoCartao();
    stone.criaPedido(QStringLiteral("or_77"), 1000);
    TImpressao impressao = TImpressao::DaEstacao(nullptr);
    impressao.Stone_ImpressaoPOS = true;
    ASSERT_EQ(ImprimeNFCe(&impressao), QString());
    EXPECT_TRUE(mensagens->texts().isEmpty()) << mensagens->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(amb->impressos.isEmpty());
    const auto enviados = stone.requests("/posconnect/v1/orders/or_77/prints");
    ASSERT_EQ(enviados.size(), 1u);
    // HTTP Basic with the key as user name and an empty password, which is why a colon is appended
    // before encoding. Sending the stored form would produce a different header.
    EXPECT_EQ(enviados[0].header("Authorization"),
              "Basic " + (chave + QLatin1Char(':')).toLatin1().toBase64());
}

TEST_F(ComprovantesStone, RecusaDoTerminalAvisaEImprimeNormalmenteSemDeixarPasta)
{
    amb->Sql(QStringLiteral("delete from TB_NFCE_BANDEIRA"));
    amb->Venda(QStringLiteral("100"), false, true, CartaoDebito);
    PedidoDoCartao();
    stone.forca("/posconnect", tavil::test::StoneStandIn::Answer{400, R"({"message":"terminal ocupado"})",
                                                                 "application/json"});
    QString usado;
    TTerminaisPOS terminais;
    // Does the real send through the manager, but first notes the PDF path it was given. That path
    // is the only way for the test to check afterwards that the temporary file and its folder were
    // removed. On failure the text put in erro is the reason handed back to the form.
    terminais.stone = [&usado](const QString &pedido, const QString &arquivo, QString &erro) {
        usado = arquivo;
        tavil::shared::acquirer::TStoneConnect_Manager s;
        s.Stone2_0_ChavePrivada(QStringLiteral("sk_test_0123456789abcdef"));
        if (s.Stone2_0_ImprimirNota(pedido, tavil::shared::acquirer::ts2di_NFe, arquivo))
            return true;
        erro = s.MsgUltimoRetorno();
        return false;
    };
    TfrmNFCeDanfe::DefineTerminaisPOS(terminais);
    TImpressao impressao = TImpressao::DaEstacao(nullptr);
    impressao.Stone_ImpressaoPOS = true;
    ASSERT_EQ(ImprimeNFCe(&impressao), QString());
    EXPECT_EQ(amb->impressos.size(), 1);
    ASSERT_EQ(mensagens->texts().size(), 1);
    EXPECT_TRUE(mensagens->texts().front().startsWith(QStringLiteral(
        "A NFC-e não foi impressa no POS Stone.\nSerá feita a impressão normal da NFC-e.\n\n")))
        << mensagens->texts().front().toStdString();
    // Guards the two checks below: an empty path would mean the terminal was never tried, and a
    // missing file would then prove nothing.
    ASSERT_FALSE(usado.isEmpty());
    EXPECT_FALSE(QFile::exists(usado));
    EXPECT_FALSE(QDir(QFileInfo(usado).absolutePath()).exists());
}

// The till's Daxo terminal on a POS-terminal server on 127.0.0.1: the receipt's PDF goes to the terminal and
// not to the printer; a refusal tells why and prints normally, leaving no folder behind.
class ComprovantesDaxo : public ComprovantesStone
{
protected:
    static constexpr const char *kImpressao = "/api/daxo/send-pdfbase64-to-server";
    void SetUp() override
    {
        ComprovantesStone::SetUp();
        // The handler reads resposta when a request arrives, not when it is installed, so a test
        // can still change the answer after SetUp.
        servidor.setHandler([this](const tavil::test::ReceivedRequest &) {
            return tavil::test::HttpsStandIn::Answer{200, resposta, "application/json"};
        });
    }
    TImpressao impressaoDaxo()
    {
        TImpressao i = TImpressao::DaEstacao(nullptr);
        i.DAXO_ImpressaoPOS = true;
        return i;
    }
    // Copies serial and the server port into the form, so a test that varies serial must do it
    // before this call. It has to run between building the form and printing, which is why these
    // tests do not use the ImprimeNFCe helper.
    void configura(TfrmNFCeDanfe &form)
    {
        form.TelaVenda.Daxo.IP_DAXO = QStringLiteral("127.0.0.1");
        form.TelaVenda.Daxo.Porta_DAXO = QString::number(servidor.port());
        form.TelaVenda.Daxo.TimeOutDAXO = 1;
        form.TelaVenda.Daxo.INTEGRADORA = 2; // Stone
        form.TelaVenda.Daxo.SERIAL_POS = serial;
        form.TelaVenda.SerialSistema = QStringLiteral("SIS1");
    }
    tavil::test::HttpsStandIn servidor{tavil::test::HttpsStandIn::Protocolo::Http};
    QByteArray resposta = R"({"ok":true})";
    QString serial = QStringLiteral("SN123");
};

TEST_F(ComprovantesDaxo, ImpressoNoTerminalNaoVaiParaAImpressora)
{
    amb->Venda(QStringLiteral("100"));
    TImpressao impressao = impressaoDaxo();
    TfrmNFCeDanfe form(nullptr, QStringLiteral("NFCE"), &impressao);
    configura(form);
    form.ImprimeNFCe(kVenda);
    EXPECT_TRUE(amb->impressos.isEmpty());
    EXPECT_TRUE(mensagens->texts().isEmpty()) << mensagens->texts().join(QLatin1Char('|')).toStdString();
    const auto pedidos = servidor.requests();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].path, QByteArray(kImpressao));
    const QJsonObject corpo = QJsonDocument::fromJson(pedidos[0].body).object();
    EXPECT_EQ(corpo.value(QStringLiteral("machineSerial")).toString(), QStringLiteral("SN123"));
    EXPECT_EQ(corpo.value(QStringLiteral("systemSerial")).toString(), QStringLiteral("SIS1"));
    // The name the terminal receives for INTEGRADORA 2, set in configura.
    EXPECT_EQ(corpo.value(QStringLiteral("cardAdministrator")).toString(), QStringLiteral("STONE"));
    EXPECT_TRUE(QByteArray::fromBase64(corpo.value(QStringLiteral("pdfBase64")).toString().toLatin1())
                    .startsWith("%PDF"));
}

// The terminal prints 2 mm narrower than the roll: on the PDF it gets, no text reaches past 70 mm of the
// 72 mm printing width, while the right-aligned values still end at that narrower edge.
TEST_F(ComprovantesDaxo, PdfDoTerminalTemOsTextosDoisMilimetrosMaisEstreitos)
{
    amb->Venda(QStringLiteral("100"));
    TImpressao impressao = impressaoDaxo();
    TfrmNFCeDanfe form(nullptr, QStringLiteral("NFCE"), &impressao);
    configura(form);
    form.ImprimeNFCe(kVenda);
    const auto pedidos = servidor.requests();
    ASSERT_EQ(pedidos.size(), 1u);
    const QString pdf = amb->pasta.filePath(QStringLiteral("daxo.pdf"));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromBase64(QJsonDocument::fromJson(pedidos[0].body)
                                       .object()
                                       .value(QStringLiteral("pdfBase64"))
                                       .toString()
                                       .toLatin1()));
    // Closing flushes the data to disk; the words are read back from the file by its path.
    f.close();
    constexpr double kPontosPorMm = 72.0 / 25.4;
    const double esquerda = impressao.MargemEsquerda + 4; // the roll's border outside the 72 mm
    double direita = 0;
    for (const auto &p : tavil::testes::danfe::PalavrasPdf(pdf, 1))
        direita = std::max(direita, p.caixa.right());
    // Word edges are in points, 72 to the inch. With a left margin of 0, the limit is 74 mm, about
    // 209.8 points plus 0.5 for rounding. A full-width layout ending at 76 mm would reach about
    // 215.4 and fail.
    EXPECT_LE(direita, (esquerda + 70) * kPontosPorMm + 0.5);
    // The lower bound, 72 mm or about 204.1 points in the same example, fails if the values were
    // not moved to the new edge. It also fails on a PDF without words, as direita would stay 0.
    EXPECT_GT(direita, (esquerda + 68) * kPontosPorMm);
}

TEST_F(ComprovantesDaxo, RespostaVaziaAvisaEImprimeNormalmente)
{
    // The status stays 200 and only the body is empty, so success has to be judged by the answer's
    // content.
    resposta.clear();
    amb->Venda(QStringLiteral("100"));
    TImpressao impressao = impressaoDaxo();
    TfrmNFCeDanfe form(nullptr, QStringLiteral("NFCE"), &impressao);
    configura(form);
    form.ImprimeNFCe(kVenda);
    EXPECT_EQ(amb->impressos.size(), 1);
    ASSERT_EQ(mensagens->texts().size(), 1);
    EXPECT_TRUE(mensagens->texts().front().startsWith(
        QStringLiteral("A NFC-e não foi impressa no Daxo.\nSerá feita a impressão normal da NFC-e.\n\n")))
        << mensagens->texts().front().toStdString();
}

TEST_F(ComprovantesDaxo, SemTerminalNaCaixaAvisaEImprimeNormalmente)
{
    // A single space counts as no serial number. The refusal then comes before anything is sent,
    // so the server sees no request and the message can be compared in full.
    serial = QStringLiteral(" ");
    amb->Venda(QStringLiteral("100"));
    TImpressao impressao = impressaoDaxo();
    TfrmNFCeDanfe form(nullptr, QStringLiteral("NFCE"), &impressao);
    configura(form);
    form.ImprimeNFCe(kVenda);
    EXPECT_EQ(amb->impressos.size(), 1);
    EXPECT_TRUE(servidor.requests().empty());
    EXPECT_EQ(mensagens->texts(),
              QStringList{QStringLiteral("A NFC-e não foi impressa no Daxo.\nSerá feita a impressão normal da "
                                         "NFC-e.\n\nNúmero de série do POS não informado.")});
}

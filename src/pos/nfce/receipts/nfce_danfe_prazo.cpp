/*
 * Prints two slips on the coupon printer: the receipt of a sale on term, with its instalments and
 * an optional acknowledgement of debt, and a test coupon with the issuer's registered data. The
 * term receipt reads the issuer, consumer and identification rows that an earlier coupon left in
 * m_dados, and rebuilds just the Prazo rows; it should therefore follow the filling of that
 * coupon. The test coupon clears m_dados and fills the issuer itself. Both set up the printer and
 * page first, then variables, texts and data, and call prepare() last, before sending the result
 * to the printer.
 */
#include "pos/nfce/receipts/nfce_danfe.h"

#include <algorithm>

#include <QImage>

#include "fiscal/danfe/codigos_barras.h"
#include "fiscal/danfe/nfe_danfe_fr.h"
#include "platform/db/query.h"
#include "platform/report/prepared_report.h"
#include "pos/nfce/receipts/consulta_cupom.h"
#include "pos/nfce/receipts/cupom_layouts.h"
#include "shared/routines/parameters/document_routines.h"

namespace tavil::pos {

using platform::Currency;
using platform::report::Report;

void TfrmNFCeDanfe::ImprimeComprovantePrazo(int iIDNFVenda, Currency)
{
    // The sale is reset together with the id, before Venda() is called below, so the receipt works
    // on freshly read payments and not on those of a previous sale.
    m_idNFVenda = iIDNFVenda;
    m_venda.reset();
    m_impressao->VerificaImpressoraInstalada(QStringLiteral("o comprovante de venda a prazo"));
    auto relatorio = LayoutPrazo();
    m_impressao->ConfiguraImpressaoGeral(*relatorio);
    // The layout has one page for each paper width, and only the one that fits the printer is
    // shown: Page2 for 58 mm, Page1 otherwise.
    MostraSoPagina(*relatorio, m_impressao->Mini58mm ? QStringLiteral("Page2") : QStringLiteral("Page1"));
    const QString divida = Parametro(QStringLiteral("NFCE_IMPRIMIR_CONF_DIVIDA"));
    const QString saldo = Parametro(QStringLiteral("NFCE_IMPRIMIR_SALDO"));
    relatorio->setVariable(QStringLiteral("sDivida"), divida);
    relatorio->setVariable(QStringLiteral("sSaldo"), saldo);

    fiscal::TDanfeDataSet &consumidor = *m_dados.Consumidor;
    // Set needs a row to write to, so one is appended when no coupon was filled before. An
    // existing row is kept along with its other fields, such as Limite.
    if (consumidor.Vazio())
        consumidor.Append();
    const TDadosVendaPdv &venda = Venda();
    // Name and document recorded in the sale replace those of the coupon, but a blank value does
    // not erase what is already there.
    if (venda.consumidor) {
        if (!venda.consumidor->nome.trimmed().isEmpty())
            consumidor.Set(QStringLiteral("XNome"), venda.consumidor->nome.trimmed());
        if (!venda.consumidor->cpfCnpj.trimmed().isEmpty())
            consumidor.Set(QStringLiteral("CNPJCPF"), venda.consumidor->cpfCnpj.trimmed());
    }

    // The sale's term payment (form 5).
    const auto aPrazo = std::find_if(venda.pagamentos.cbegin(), venda.pagamentos.cend(),
                                     [](const TPagamentoVendaPdv &p) { return p.idForma == 5; });
    // A sale without a term payment ends here quietly, with nothing printed and no error. The
    // amount on the receipt comes from this payment and not from the argument.
    if (aPrazo == venda.pagamentos.cend())
        return;
    const TCabecalhoVendaPdv &cabecalho = venda.cabecalho;
    // The instalments are found by a reference built the way receivables are named. For a note
    // converted from a coupon it is made from the sale id with "GR" and "1"; otherwise from the
    // note's number, model and series.
    const QString referencia =
        shared::NotaConvertidaDeCupom(Conexao(), iIDNFVenda)
            ? shared::MontaDocumentoTitulo(iIDNFVenda, QStringLiteral("GR"), QStringLiteral("1"),
                                           QStringLiteral("NFVENDA"))
            : shared::MontaDocumentoTitulo(cabecalho.numero, cabecalho.modelo.trimmed(),
                                           cabecalho.serie.trimmed(), QStringLiteral("NFVENDA"));
    // The reference is matched as a prefix, since each instalment's own reference extends it; the
    // length limit keeps out longer references that begin the same way. The order matters because
    // the printed numbers 001, 002 and so on are counted from it.
    const QList<QVariantMap> parcelas = LinhasCupom(
        Conexao(),
        QStringLiteral("select DOCUMENTO, DT_VENCTO, VLR_CTAREC from TB_CONTA_RECEBER "
                       "where INV_REFERENCIA starting with :REF and char_length(INV_REFERENCIA) <= 17 "
                       "order by INV_REFERENCIA"),
        [&referencia](platform::db::Query &q) { q.param(QStringLiteral("REF")).setString(referencia); });
    const fiscal::TDanfeDataSet &ident = *m_dados.Identificacao;
    // The date fills the first ten characters of DEmi, so "05/03/2024 14:30:00" becomes
    // "05/03/2024". With no identification row, date, number and series stay blank.
    const QString emissao = ident.Vazio() ? QString() : ident.Get(QStringLiteral("DEmi")).toString().left(10);
    // Keeps the last six digits of the coupon number: digits 000001234 give 001234. An empty text
    // converts to 0 further down and prints as 000000.
    const QString numero =
        ident.Vazio() ? QString() : SoDigitos(ident.Get(QStringLiteral("NNF")).toString()).right(6);
    const QString serie = ident.Vazio() ? QString() : ident.Get(QStringLiteral("Serie")).toString();
    const Currency valorPrazo = aPrazo->valor;
    fiscal::TDanfeDataSet &p = *m_dados.Prazo;
    // Only this data set is cleared; the others still hold the coupon's data that the texts below
    // use.
    p.Limpa();
    int n = 0;
    for (const QVariantMap &l : parcelas) {
        p.Append();
        p.Set(QStringLiteral("Numero"), QStringLiteral("%1").arg(++n, 3, 10, QLatin1Char('0')));
        p.Set(QStringLiteral("Vencimento"),
              l.value(QStringLiteral("DT_VENCTO")).toDate().toString(QStringLiteral("dd/MM/yyyy")));
        p.Set(QStringLiteral("Valor"), DinheiroLido(l.value(QStringLiteral("VLR_CTAREC"))).toDouble());
        p.Set(QStringLiteral("Documento"), l.value(QStringLiteral("DOCUMENTO")).toString().trimmed());
        // The total of the term payment and the coupon's data are repeated on each instalment row,
        // so any row can supply them to the layout.
        p.Set(QStringLiteral("ValorTotalPrazo"), valorPrazo.toDouble());
        p.Set(QStringLiteral("DataCompra"), emissao);
        p.Set(QStringLiteral("NumNF"), QStringLiteral("%1").arg(numero.toInt(), 6, 10, QLatin1Char('0')));
        p.Set(QStringLiteral("Serie"), serie);
    }
    if (m_dados.Totais->Vazio())
        m_dados.Totais->Append();
    const Currency limite = DinheiroLido(consumidor.Get(QStringLiteral("Limite")));
    const QString rotuloSaldo =
        m_impressao->Mini58mm ? QStringLiteral("Saldo: ") : QStringLiteral("Saldo.....................: ");
    // The balance line is emptied unless the parameter is "S". A limit of zero means that no limit
    // applies and prints as "Ilimitado", not as R$ 0,00.
    TextoObjeto(*relatorio, QStringLiteral("MemoSaldo"),
                saldo != QLatin1String("S") ? QString()
                : limite == Currency()      ? rotuloSaldo + QStringLiteral("Ilimitado")
                                            : rotuloSaldo + QStringLiteral("R$ ") + Valor2(limite));
    const fiscal::TDanfeDataSet &e = *m_dados.Emitente;
    TextoObjeto(*relatorio, QStringLiteral("MemoConfissao"),
                QStringLiteral("Eu ") + consumidor.Get(QStringLiteral("XNome")).toString() +
                    QStringLiteral(" pagarei a ") + e.Get(QStringLiteral("XNome")).toString() +
                    QStringLiteral(" ou a sua ordem na cidade de ") +
                    e.Get(QStringLiteral("XMun")).toString() + QStringLiteral(" (") +
                    e.Get(QStringLiteral("UF")).toString() + QStringLiteral("), a quantia de R$ ") +
                    Valor2(valorPrazo) + QStringLiteral(". Referente ao CFe de número ") +
                    (ident.Vazio() ? QString() : ident.Get(QStringLiteral("NNF")).toString()) +
                    QStringLiteral("."));
    // The acknowledgement text is always filled in, and this band decides whether it is seen.
    // Pages without the band are passed over.
    for (const auto &pg : relatorio->pages) {
        if (auto *b = pg->findBand(QStringLiteral("BConfissaoDivida")))
            b->visible = divida == QLatin1String("S");
    }
    // With zero copies configured the receipt is switched off, so the method leaves before
    // preparing anything.
    if (iViasPrazo < 1)
        return;
    m_dados.Aplica(*relatorio);
    relatorio->prepare();
    // The report is prepared once and sent as separate jobs of one copy each: with iViasPrazo at
    // 2, two jobs go to the printer.
    for (int i = 0; i < iViasPrazo; ++i)
        fiscal::ImprimeNaSaidaDANFE(relatorio->prepared(), m_impressao->NomeImpressora, 1);
}

void TfrmNFCeDanfe::ImprimeNFCeTeste()
{
    m_impressao->VerificaImpressoraInstalada();
    auto relatorio = LayoutNFCeTeste();
    m_impressao->ConfiguraImpressaoGeral(*relatorio);
    MostraSoPagina(*relatorio, m_impressao->Mini58mm ? QStringLiteral("Page2") : QStringLiteral("Page1"));
    if (auto *p = relatorio->findPage(QStringLiteral("Page1")))
        p->topMargin = 5;
    const QVariantMap v = LinhaCupom(Conexao(), QStringLiteral("select * from V_EMITENTE"));
    // Drops the data of any coupon filled before, so the test slip shows nothing but the issuer.
    m_dados.Limpa();
    fiscal::TDanfeDataSet &e = *m_dados.Emitente;
    e.Append();
    // A column that is missing or null gives an empty text, because value() on an absent key
    // returns an invalid QVariant; the slip then prints with that field blank.
    auto campo = [&v](const char *n) { return v.value(QString::fromLatin1(n)).toString().trimmed(); };
    e.Set(QStringLiteral("CNPJ"), FormataCNPJ(campo("CNPJ")));
    e.Set(QStringLiteral("XNome"), campo("NOME"));
    e.Set(QStringLiteral("XFant"), campo("NOME_FANTA"));
    e.Set(QStringLiteral("XLgr"), campo("END_LOGRAD"));
    e.Set(QStringLiteral("Nro"), campo("END_NUMERO"));
    e.Set(QStringLiteral("XCpl"), campo("END_COMPLE"));
    e.Set(QStringLiteral("XBairro"), campo("END_BAIRRO"));
    e.Set(QStringLiteral("CMun"), campo("ID_CIDADE"));
    e.Set(QStringLiteral("XMun"), campo("CIDADE"));
    e.Set(QStringLiteral("UF"), campo("UF"));
    e.Set(QStringLiteral("CEP"), campo("END_CEP"));
    e.Set(QStringLiteral("Fone"), campo("DDD_COMER") + QStringLiteral(" ") + campo("FONE_COMER"));
    e.Set(QStringLiteral("IE"), campo("INSC_ESTAD"));
    e.Set(QStringLiteral("IM"), campo("INSC_MUNIC"));
    const QImage logo = QImage::fromData(v.value(QStringLiteral("LOGO")).toByteArray());
    AplicaLogoCupom(*relatorio, logo);
    // An absent or unreadable logo gives a null image, and its band is hidden so that no empty
    // space is left at the top.
    for (const auto &p : relatorio->pages) {
        if (auto *b = p->findBand(QStringLiteral("HLogo")))
            b->visible = !logo.isNull();
    }
    const QString qr = QStringLiteral("QRCode para teste de impressao");
    // Checked before prepare(), so a QR code that cannot be generated stops the test with an error
    // instead of printing a slip without it.
    if (fiscal::ImagemQrCode(qr, 0).isNull())
        throw ErroImpressao(
            QStringLiteral("Não foi encontrado o arquivo necessário para geração do QRCode."));
    // The test code goes in as a report variable, whereas real coupons carry theirs in the
    // Processamento data set.
    relatorio->setVariable(QStringLiteral("QRCodeTeste"), qr);
    m_dados.Aplica(*relatorio);
    relatorio->prepare();
    fiscal::ImprimeNaSaidaDANFE(relatorio->prepared(), m_impressao->NomeImpressora, 1);
}

} // namespace tavil::pos

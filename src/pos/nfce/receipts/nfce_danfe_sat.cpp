/*
 * Prints the extract of a CF-e SAT or of its cancellation from the XML files saved on disk.
 * ImprimeSAT looks up the sale's SAT record, accepts only an authorised or cancelled status, loads
 * the XML, fills m_dados and prints. An authorised coupon goes through PreencheDadosCupomCFe and
 * may be followed by the term receipt, which reuses the rows just filled. A cancelled one needs
 * both XML files and goes through PreencheCancelamentoSAT. m_dados, m_venda and m_testeSat are
 * shared by these steps, so the data must be filled before the layout is adjusted and prepared.
 */
#include "pos/nfce/receipts/nfce_danfe.h"

#include <QFile>
#include <QImage>

#include "fiscal/danfe/codigos_barras.h"
#include "fiscal/danfe/nfe_danfe_fr.h"
#include "platform/core/format.h"
#include "platform/db/query.h"
#include "platform/report/prepared_report.h"
#include "pos/nfce/receipts/consulta_cupom.h"
#include "pos/nfce/receipts/cupom_layouts.h"
#include "pos/sale_data/le_documento_venda.h"
#include "pos/sat/cfe.h"
#include "pos/sat/cfe_canc.h"
#include "pos/sat/cfe_codes.h"
#include "pos/sat/sat_extrato.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/program_values.h"

namespace tavil::pos {

using platform::Currency;
using platform::report::Report;

namespace {

const QString kCR = QStringLiteral("\r");

QString dataHora(platform::TDateTime t)
{
    return t.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// The SAT's serial number as "xxx.xxx.xxx" (its first nine digits).
QString serieSat(int serie)
{
    // Shorter numbers are padded with zeros on the left: 123456 becomes 000123456 and prints as
    // 000.123.456.
    const QString n = QStringLiteral("%1").arg(serie, 9, 10, QLatin1Char('0')).left(9);
    return n.left(3) + QLatin1Char('.') + n.mid(3, 3) + QLatin1Char('.') + n.mid(6, 3);
}

// Formats by the count of digits and returns an empty text for any length other than 14 or 11.
// PreencheConsumidorCFe then prints "Não informado", and the client search is skipped.
QString cnpjCpfCFe(const QString &doc)
{
    const QString d = SoDigitos(doc);
    if (d.size() == 14)
        return FormataCNPJ(d);
    if (d.size() == 11)
        return FormataCPF(d);
    return {};
}

// Used for the sale and for its cancellation, each with its own key, time, total and signature.
// The key is reduced to its digits because the document's id carries a prefix.
QString qrCodeCFe(const QString &id, platform::TDateTime dhEmi, Currency total, const QString &dest,
                  const QString &assinatura)
{
    return sat::TFscSATExtratoClass::CalcularConteudoQRCode(SoDigitos(id), dhEmi, total.toDouble(), dest,
                                                            assinatura);
}

// The QR image of an extract: an encoding failure is told and the extract goes on without it.
QString qrCodeVerificado(const QString &texto)
{
    // The image serves as a test only; the caller gets the text back, or an empty one after the
    // message is shown.
    if (fiscal::ImagemQrCode(texto, 0).isNull()) {
        shared::MostraMensagem(
            QStringLiteral("Não foi encontrado o arquivo necessário para geração do QRCode."),
            platform::MessageKind::Error);
        return {};
    }
    return texto;
}

// The emitter of a CF-e or of its cancellation (the same fields).
template <typename Emitente> void preencheEmitente(fiscal::TDanfeDataSet &e, const Emitente &em)
{
    // Appends the row that all the fields go to, so a caller that adds more, as
    // PreencheEmitenteCFe does with the phone, must do it after this call.
    e.Append();
    e.Set(QStringLiteral("CNPJ"), FormataCNPJ(em.CNPJ));
    e.Set(QStringLiteral("XNome"), em.xNome);
    e.Set(QStringLiteral("XFant"), em.xFant);
    e.Set(QStringLiteral("XLgr"), em.EnderEmit.xLgr);
    e.Set(QStringLiteral("Nro"), em.EnderEmit.nro);
    e.Set(QStringLiteral("XCpl"), em.EnderEmit.xCpl);
    e.Set(QStringLiteral("XBairro"), em.EnderEmit.xBairro);
    e.Set(QStringLiteral("XMun"), em.EnderEmit.xMun);
    e.Set(QStringLiteral("CEP"), em.EnderEmit.CEP ? QString::number(em.EnderEmit.CEP) : QString());
    e.Set(QStringLiteral("IE"), em.IE);
    e.Set(QStringLiteral("IM"), em.IM);
}

} // namespace

void TfrmNFCeDanfe::PreencheEmitenteCFe(const fscCFe::TCFe &cfe)
{
    fiscal::TDanfeDataSet &e = *m_dados.Emitente;
    preencheEmitente(e, cfe.Emit);
    // The phone is read from the issuer table, as on the NFC-e; the cancellation extract calls the
    // template directly and leaves Fone unset.
    const QVariantMap f =
        LinhaCupom(Conexao(), QStringLiteral("select DDD_COMER, FONE_COMER from TB_EMITENTE"));
    e.Set(QStringLiteral("Fone"),
          QStringLiteral("(") + f.value(QStringLiteral("DDD_COMER")).toString().trimmed() +
              QStringLiteral(") - ") + f.value(QStringLiteral("FONE_COMER")).toString().trimmed());
}

void TfrmNFCeDanfe::PreencheItensCFe(const fscCFe::TCFe &cfe)
{
    fiscal::TDanfeDataSet &d = *m_dados.DadosProdutos;
    const QString mascaraQuant = MascaraDecimais(TelaVenda.CasasQuantidade);
    const QString mascaraPreco = MascaraDecimais(TelaVenda.CasasPreco);
    for (int i = 0; i < cfe.Det.Count(); ++i) {
        const auto &det = cfe.Det.Items(i);
        const auto &p = det.Prod;
        const QString descricao = DescricaoItem(p.xProd, det.infAdProd);
        // The code is brought to exactly six characters: "42" becomes "000042", and a longer one
        // keeps its last six, so "7891234" becomes "891234".
        const QString codigo = p.cProd.rightJustified(6, QLatin1Char('0')).right(6);
        // The item number is padded to three digits, 1 giving 001, and opens the printed line,
        // which the NFC-e line does not do.
        const QString nItem = QStringLiteral("%1").arg(det.nItem, 3, 10, QLatin1Char('0'));
        d.Append();
        d.Set(QStringLiteral("CProd"), codigo);
        d.Set(QStringLiteral("XProd"), descricao);
        d.Set(QStringLiteral("UCom"), p.uCom);
        d.Set(QStringLiteral("QCom"), p.qCom.toDouble());
        d.Set(QStringLiteral("VUnCom"), p.vUnCom);
        d.Set(QStringLiteral("VProd"), p.vProd.toDouble());
        d.Set(QStringLiteral("vDesc"), p.vDesc.toDouble());
        d.Set(QStringLiteral("VLiquido"), (p.vProd - p.vDesc).toDouble());
        d.Set(QStringLiteral("nItem"), nItem);
        d.Set(QStringLiteral("VDesp"), p.vOutro.toDouble());
        d.Set(QStringLiteral("VTotTrib"), det.Imposto.vItem12741.toDouble());
        const QString esquerda = nItem + QStringLiteral(" ") + codigo + QStringLiteral(" ") + descricao;
        // Differs from the NFC-e line in one place: the figure in brackets before the net value is
        // the item's tax amount, and the discount shows only through the net value.
        const QString direita =
            QStringLiteral(" ") + platform::FormatFloat(mascaraQuant, p.qCom) + QStringLiteral(" ") + p.uCom +
            QStringLiteral(" X ") + platform::FormatFloat(mascaraPreco, p.vUnCom) + QStringLiteral(" (") +
            Valor2(det.Imposto.vItem12741) + QStringLiteral(") ") + Valor2(p.vProd - p.vDesc);
        d.Set(QStringLiteral("textItem"),
              TextoItem(QString(esquerda).replace(QLatin1Char('\n'), QLatin1Char(' ')), direita));
    }
}

// Creates the consumer row for both extracts. The address and client ids are added to this same
// row later, and only for the sale's extract.
void TfrmNFCeDanfe::PreencheConsumidorCFe(const QString &cnpjcpf, const QString &nome)
{
    fiscal::TDanfeDataSet &c = *m_dados.Consumidor;
    c.Append();
    c.Set(QStringLiteral("CNPJCPF"), cnpjcpf.isEmpty() ? QStringLiteral("Não informado") : cnpjcpf);
    c.Set(QStringLiteral("XNome"), nome);
}

void TfrmNFCeDanfe::PreencheDadosCupomCFe(const fscCFe::TCFe &cfe)
{
    // These two members belong to the NFC-e and may still hold values from a coupon printed
    // before; neither applies to a SAT extract.
    m_mensagemFiscal.clear();
    m_contingenciaOffline = false;
    m_dados.Limpa();
    m_dados.Totais->Append();
    PreencheEmitenteCFe(cfe);
    PreencheItensCFe(cfe);
    fiscal::TDanfeDataSet &pag = *m_dados.Pagamento;
    for (int i = 0; i < cfe.Pagto.Count(); ++i) {
        const auto &p = cfe.Pagto.Items(i);
        pag.Append();
        pag.Set(QStringLiteral("tPag"), DescricaoPagamentoCFe(fscCFe::CodigoMPToStr(p.cMP)));
        pag.Set(QStringLiteral("vPag"), p.vMP.toDouble());
    }
    // The change is stated in the document itself, so it is taken from there and not worked out
    // from the sale as PreenchePagamentos does.
    m_dados.Totais->Set(QStringLiteral("Troco"), cfe.Pagto.vTroco.toDouble());
    PreencheTributos();
    // Has to follow PreencheTributos, which appends the row this field is written to.
    m_dados.CalculoImposto->Set(QStringLiteral("VTotTrib"), cfe.Total.vCFeLei12741.toDouble());

    const QString cnpjcpf = cnpjCpfCFe(cfe.Dest.CNPJCPF);
    PreencheConsumidorCFe(cnpjcpf, cfe.Dest.xNome);
    fiscal::TDanfeDataSet &c = *m_dados.Consumidor;
    if (!cnpjcpf.isEmpty()) {
        const bool cnpj = SoDigitos(cnpjcpf).size() == 14;
        // The document holds just a number and a name, so the address and ids are looked up in the
        // client register. The search uses the formatted number, in the CNPJ or the CPF column
        // according to its digits. The left joins keep a client whose city is not registered.
        const QList<QVariantMap> clientes = LinhasCupom(
            Conexao(),
            QStringLiteral(
                "select cli.END_LOGRAD, cli.END_NUMERO, cli.END_BAIRRO, cli.END_COMPLE, cid.NOME as CIDADE, "
                "cid.SIGLA_UF, cli.ID_CLIENTE, cli.ID_CASHBACK from TB_CLIENTE cli "
                "left join TB_CLI_PF pf on pf.ID_CLIENTE = cli.ID_CLIENTE "
                "left join TB_CLI_PJ pj on pj.ID_CLIENTE = cli.ID_CLIENTE "
                "left join TB_CIDADE_SIS cid on cid.ID_CIDADE = cli.ID_CIDADE where ") +
                (cnpj ? QStringLiteral("pj.CNPJ") : QStringLiteral("pf.CPF")) + QStringLiteral(" = :DOC"),
            [&cnpjcpf](platform::db::Query &q) { q.param(QStringLiteral("DOC")).setString(cnpjcpf); });
        // With no match the map is empty, so the address fields are blank and both ids are 0,
        // which also turns off the cashback message.
        QVariantMap cliente = clientes.isEmpty() ? QVariantMap() : clientes.front();
        // Several clients may share one document number. The one linked to the sale is then
        // preferred, and if it is not among them the first row stays.
        if (clientes.size() > 1) {
            const int daVenda = ClienteCadastrado();
            for (const QVariantMap &l : clientes) {
                if (l.value(QStringLiteral("ID_CLIENTE")).toInt() == daVenda)
                    cliente = l;
            }
        }
        const auto texto = [&cliente](const char *n) {
            return cliente.value(QString::fromLatin1(n)).toString().trimmed();
        };
        c.Set(QStringLiteral("XLgr"), texto("END_LOGRAD"));
        c.Set(QStringLiteral("Nro"), texto("END_NUMERO"));
        c.Set(QStringLiteral("XBairro"), texto("END_BAIRRO"));
        c.Set(QStringLiteral("XMun"), texto("CIDADE"));
        c.Set(QStringLiteral("XCpl"), texto("END_COMPLE"));
        c.Set(QStringLiteral("UF"), texto("SIGLA_UF"));
        c.Set(QStringLiteral("ID_Cliente"), cliente.value(QStringLiteral("ID_CLIENTE")).toInt());
        c.Set(QStringLiteral("ID_Cashback"), cliente.value(QStringLiteral("ID_CASHBACK")).toInt());
    }

    fiscal::TDanfeDataSet &d = *m_dados.Identificacao;
    d.Append();
    d.Set(QStringLiteral("Id"), SoDigitos(cfe.infCFe.ID));
    d.Set(QStringLiteral("Chave"), ChaveEmGrupos(cfe.infCFe.ID, QStringLiteral("  ")));
    // The barcode needs the bare digits, while Chave above is split into groups for reading.
    d.Set(QStringLiteral("ChaveBarCode"), SoDigitos(cfe.infCFe.ID));
    d.Set(QStringLiteral("NNF"), QStringLiteral("%1").arg(cfe.ide.nCFe, 6, 10, QLatin1Char('0')));
    d.Set(QStringLiteral("nserieSAT"), serieSat(cfe.ide.nserieSAT));
    d.Set(QStringLiteral("DEmi"), dataHora(cfe.ide.dhEmi()));
    QStringList obs;
    // Observations for the tax authority can sit in two lists of the document; both are read,
    // those of InfAdic first, and each entry becomes a line of its own.
    for (const auto *lista : {&cfe.InfAdic.obsFisco, &cfe.obsFisco}) {
        for (int i = 0; i < lista->Count(); ++i)
            obs << lista->Items(i).xCampo + QStringLiteral(" ") + lista->Items(i).xTexto;
    }
    d.Set(QStringLiteral("MensagemFiscal"), obs.join(kCR));
    // Comes after the consumer row has its ids, since the cashback message depends on them. The
    // null pointer leaves out the payment and prize texts, which need an NFC-e.
    d.Set(QStringLiteral("InfCpl"), InformacoesComplementares(cfe.InfAdic.infCpl, nullptr));
    sQRCode = qrCodeVerificado(qrCodeCFe(cfe.infCFe.ID, cfe.ide.dhEmi(), cfe.Total.vCFe,
                                         SoDigitos(cfe.Dest.CNPJCPF), cfe.ide.assinaturaQRCODE));
    m_dados.Processamento->Append();
    m_dados.Processamento->Set(QStringLiteral("QRCode"), sQRCode);
    fiscal::TDanfeDataSet &t = *m_dados.Totais;
    t.Set(QStringLiteral("NumTotalItens"), m_dados.DadosProdutos->rowCount());
    t.Set(QStringLiteral("TotalItens"), cfe.Total.ICMSTot.vProd.toDouble());
    t.Set(QStringLiteral("TotalDesconto"), cfe.Total.ICMSTot.vDesc.toDouble());
    t.Set(QStringLiteral("TotalOutrasDespesas"), cfe.Total.ICMSTot.vOutro.toDouble());
    t.Set(QStringLiteral("TotalCupom"), cfe.Total.vCFe.toDouble());
    // Kept for ImprimeSAT, which passes it to the layout as bTeste for documents issued in the
    // test environment.
    m_testeSat = cfe.ide.tpAmb == fiscal::TfscTipoAmbiente::taHomologacao;
}

// Fills one set of rows from two documents: the issuer and the cancellation fields come from canc,
// the consumer, number, key and total from the cancelled cfe. Items and payments are not filled,
// as m_dados is cleared first and this extract identifies the two documents without listing the
// goods.
void TfrmNFCeDanfe::PreencheCancelamentoSAT(const fscCFe::TCFe &cfe, const fscCFeCanc::TCFeCanc &canc)
{
    m_dados.Limpa();
    m_dados.Totais->Append();
    preencheEmitente(*m_dados.Emitente, canc.Emit);
    PreencheConsumidorCFe(cnpjCpfCFe(cfe.Dest.CNPJCPF), cfe.Dest.xNome);
    fiscal::TDanfeDataSet &d = *m_dados.Identificacao;
    d.Append();
    d.Set(QStringLiteral("NNF"), QStringLiteral("%1").arg(cfe.ide.nCFe, 6, 10, QLatin1Char('0')));
    d.Set(QStringLiteral("nserieSAT"), serieSat(cfe.ide.nserieSAT));
    d.Set(QStringLiteral("DEmi"), dataHora(cfe.ide.dhEmi()));
    d.Set(QStringLiteral("Chave"), ChaveEmGrupos(cfe.infCFe.ID, QStringLiteral("  ")));
    d.Set(QStringLiteral("ChaveBarCode"), SoDigitos(cfe.infCFe.ID));
    // The cancellation's data has its own fields beside the sale's, in the same row, so the layout
    // can print both keys and both barcodes.
    d.Set(QStringLiteral("nserieSATCanc"), serieSat(canc.ide.nserieSAT));
    d.Set(QStringLiteral("DCanc"), dataHora(canc.ide.dhEmi()));
    d.Set(QStringLiteral("ChaveCanc"), ChaveEmGrupos(canc.infCFe.ID, QStringLiteral("  ")));
    d.Set(QStringLiteral("ChaveCancBarCode"), SoDigitos(canc.infCFe.ID));
    m_dados.Totais->Set(QStringLiteral("TotalCupom"), cfe.Total.vCFe.toDouble());
    // Each document gets its own code, checked separately: if one cannot be generated, the other
    // is still printed.
    sQRCode = qrCodeVerificado(qrCodeCFe(cfe.infCFe.ID, cfe.ide.dhEmi(), cfe.Total.vCFe,
                                         SoDigitos(cfe.Dest.CNPJCPF), cfe.ide.assinaturaQRCODE));
    sQRCodeCanc = qrCodeVerificado(qrCodeCFe(canc.infCFe.ID, canc.ide.dhEmi(), canc.Total.vCFe,
                                             SoDigitos(canc.Dest.CNPJCPF), canc.ide.assinaturaQRCODE));
    fiscal::TDanfeDataSet &p = *m_dados.Processamento;
    p.Append();
    p.Set(QStringLiteral("QRCode"), sQRCode);
    p.Set(QStringLiteral("QRCodeCanc"), sQRCodeCanc);
    // On this extract the field holds the line naming the issuing program, not an authorisation
    // protocol as on the NFC-e.
    p.Set(QStringLiteral("Protocolo"), QStringLiteral("Emitido por TavilPro ") +
                                           shared::VersaoBuildAtual().left(4) +
                                           QStringLiteral(" - Morvane Software e Sistemas"));
    m_testeSat = cfe.ide.tpAmb == fiscal::TfscTipoAmbiente::taHomologacao;
}

// Prints the extract that fits the sale's SAT status. Each missing condition (status, sale XML,
// cancellation XML) ends in ErroImpressao before anything is sent to the printer.
void TfrmNFCeDanfe::ImprimeSAT(int iIDNFVenda)
{
    m_idNFVenda = iIDNFVenda;
    // Drops the cached sale, because taxes, salesperson and client are read through Venda() while
    // the data is filled.
    m_venda.reset();
    m_impressao->VerificaImpressoraInstalada(QStringLiteral("o extrato do CF-e SAT"));
    const TLinhaDocumentoVenda sat = LinhaSATVenda(Conexao(), iIDNFVenda);
    const QString status = sat.status.trimmed();
    // 06000 is the authorised coupon and 07000 the cancelled one; any other status is refused.
    if (status != QLatin1String("06000") && status != QLatin1String("07000"))
        throw ErroImpressao(
            QStringLiteral("Apenas cupom fiscal eletrônico autorizado ou cancelado pode ser impresso"));
    const QString chave = SoDigitos(sat.chave);
    const QString arquivo = sLocalXMLSat + QStringLiteral("/CFe") + chave + QStringLiteral(".xml");
    fscCFe::TCFe cfe;
    // The key is tested first, so that a record without one does not lead to a search for a file
    // named just "CFe.xml". The sale's XML is required for a cancelled coupon too, as its extract
    // prints data of both documents.
    const bool temVenda = !chave.isEmpty() && QFile::exists(arquivo);
    const bool cancelado = status == QLatin1String("07000");
    if (!temVenda)
        throw ErroImpressao(
            cancelado ? QStringLiteral("Arquivo XML de emissão do cupom fiscal eletrônico não encontrado. "
                                       "Não é possível imprimir.")
                      : QStringLiteral("Arquivo XML do cupom fiscal eletrônico não encontrado. Não é "
                                       "possível imprimir."));
    try {
        cfe.LoadFromFile(arquivo);
    } catch (const std::exception &) {
        // A file that exists but cannot be read gives the same message as a missing one.
        throw ErroImpressao(QStringLiteral(
            "Arquivo XML do cupom fiscal eletrônico não encontrado. Não é possível imprimir."));
    }
    const QImage logo = QImage::fromData(LogoEmitente());
    if (!cancelado) {
        PreencheDadosCupomCFe(cfe);
        auto relatorio = LayoutSat();
        // The report takes the key as its name, followed by "-cfe", so that each extract can be
        // told apart.
        relatorio->name = chave + QStringLiteral("-cfe");
        m_dados.Aplica(*relatorio);
        EscolhePaginaCupom(*relatorio);
        relatorio->setVariable(QStringLiteral("bTeste"), m_testeSat);
        // Works on the filled data as well as on the report, so it comes after
        // PreencheDadosCupomCFe and before prepare().
        AjustaBlocosSat(*relatorio, m_dados);
        relatorio->prepare();
        // At least one copy is printed: a setting of 0 becomes 1, and 3 stays 3.
        Imprime(*relatorio, std::max(iViasImpressaoCfe, 1));
        for (int i = 0; i < cfe.Pagto.Count(); ++i) {
            // A store credit payment also calls for the term receipt. It is printed once, even
            // with several such payments, and must come after the extract because it reads the
            // rows filled for it.
            if (cfe.Pagto.Items(i).cMP == fscCFe::TfscCodigoMP::mpCreditoLoja) {
                ImprimeComprovantePrazo(iIDNFVenda, cfe.Pagto.Items(i).vMP);
                break;
            }
        }
        return;
    }
    // The cancellation has a key of its own, found through the id of the SAT record, and its XML
    // lies in a separate folder.
    const QString chaveCanc = SoDigitos(ChaveCancelamentoSAT(Conexao(), sat.idRegistro));
    const QString arquivoCanc =
        sLocalXMLSatCanc + QStringLiteral("/CFe") + chaveCanc + QStringLiteral(".xml");
    fscCFeCanc::TCFeCanc canc;
    if (chaveCanc.isEmpty() || !QFile::exists(arquivoCanc))
        throw ErroImpressao(
            QStringLiteral("Arquivo XML de cancelamento do cupom fiscal eletrônico não encontrado. Não é "
                           "possível imprimir."));
    try {
        canc.LoadFromFile(arquivoCanc);
    } catch (const std::exception &) {
        throw ErroImpressao(
            QStringLiteral("Arquivo XML de cancelamento do cupom fiscal eletrônico não encontrado. Não é "
                           "possível imprimir."));
    }
    PreencheCancelamentoSAT(cfe, canc);
    auto relatorio = LayoutSatCancelamento();
    m_dados.Aplica(*relatorio);
    m_impressao->ConfiguraImpressaoGeral(*relatorio);
    const bool reduzida = Parametro(QStringLiteral("NFCE_IMPRESSAO_REDUZIDA")) == QLatin1String("S");
    // The paper width decides first: a 58 mm printer gets Page2 even with reduced printing on. On
    // wider paper, Page3 is the reduced form and Page1 the full one.
    MostraSoPagina(*relatorio, m_impressao->Mini58mm
                                   ? QStringLiteral("Page2")
                                   : (reduzida ? QStringLiteral("Page3") : QStringLiteral("Page1")));
    // The variables, the logo and the block adjustment have to be in place before prepare(), which
    // builds the pages that are then printed.
    relatorio->setVariable(QStringLiteral("bLogo"), !logo.isNull());
    relatorio->setVariable(QStringLiteral("bTeste"), m_testeSat);
    AplicaLogoCupom(*relatorio, logo);
    AjustaBlocosSat(*relatorio, m_dados);
    relatorio->prepare();
    // The cancellation extract is printed in a single copy, whatever number is set for the sale's
    // extract.
    Imprime(*relatorio, 1);
}

} // namespace tavil::pos

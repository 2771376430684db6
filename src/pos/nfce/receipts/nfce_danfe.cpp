/*
 * Prints the receipt of a recorded NFC-e sale: ImprimeNFCe checks that the sale may be printed,
 * loads its XML from disk, matches it to the sale, fills a report and sends it to a payment
 * terminal, the viewer, the printer and PDF files. The steps share member state, above all m_nfce,
 * m_contingenciaOffline and m_dados, so the document must be loaded and the data filled before
 * EscolhePaginaCupom and Prepara run. Viewer, printer and PDF all take the prepared pages, so
 * Prepara has to come before them.
 */
#include "pos/nfce/receipts/nfce_danfe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "fiscal/danfe/codigos_barras.h"
#include "fiscal/danfe/nfe_danfe_fr.h"
#include "fiscal/enums/payment_codes.h"
#include "platform/core/format.h"
#include "platform/ini/ini_file.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_output.h"
#include "pos/contingency/contingencia.h"
#include "pos/nfce/receipts/consulta_cupom.h"
#include "pos/nfce/receipts/cupom_layouts.h"
#include "pos/sale_data/le_documento_venda.h"
#include "pos/station/cfe_dados.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/business/xml_backup.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos {

using platform::Currency;
using platform::report::Report;

namespace {

TTerminaisPOS &terminaisInstalados()
{
    // One set of terminal functions for the whole process, built on first use and shared by every
    // TfrmNFCeDanfe.
    static TTerminaisPOS t;
    return t;
}

QString juntaPasta(const QString &pasta, const QString &resto)
{
    QString p = pasta;
    // "xml" and "xml/" both join to "xml/PDF". An empty folder gets no slash, which would turn a
    // relative path into one from the root.
    if (!p.isEmpty() && !p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p + resto;
}

} // namespace

void TfrmNFCeDanfe::DefineTerminaisPOS(const TTerminaisPOS &t)
{
    // Replaces both functions at once: one left empty in `t` clears the one set before.
    terminaisInstalados() = t;
}

const TTerminaisPOS &TfrmNFCeDanfe::TerminaisInstalados()
{
    return terminaisInstalados();
}

TfrmNFCeDanfe::TfrmNFCeDanfe(platform::db::Connection *pConnection, const QString &pTipoCFe,
                             TImpressao *pImpressao, const QString &arquivoIni)
    : m_conexao(pConnection), m_tipoCFe(pTipoCFe), m_impressao(pImpressao)
{
    const QString pasta = shared::PastaXML();
    sLocalXML = juntaPasta(pasta, QStringLiteral("LogNFCe/NFCe"));
    // The send keeps the documents under "logNFCe/NFCe" (names are case-sensitive here): that folder when
    // the other is not there.
    const QString doEnvio = juntaPasta(pasta, QStringLiteral("logNFCe/NFCe"));
    // Decided once, at construction. When neither folder exists the first name stays, and
    // ImprimeNFCe then reports the XML as not found.
    if (!QFileInfo(sLocalXML).isDir() && QFileInfo(doEnvio).isDir())
        sLocalXML = doEnvio;
    sLocalXMLSat = juntaPasta(pasta, QStringLiteral("sat/log/emitidos"));
    sLocalXMLSatCanc = juntaPasta(pasta, QStringLiteral("sat/log/cancelados"));
    // Only the copy counts are taken from the file here; the printer, margin and roll come from
    // the TImpressao passed in.
    const TChavesImpressao chaves =
        TChavesImpressao::Le(arquivoIni.isEmpty() ? TCFeDados::sArquivoIni : arquivoIni);
    iViasImpressaoCfe = chaves.ViasImpressaoCfe;
    iViasPrazo = chaves.ViasPrazo;
}

TfrmNFCeDanfe::~TfrmNFCeDanfe() = default;

platform::db::Connection &TfrmNFCeDanfe::Conexao() const
{
    if (m_conexao)
        return *m_conexao;
    // TImpressao falls back in turn to the main connection, so m_impressao must not be null when
    // m_conexao is.
    return m_impressao->Conexao();
}

QString TfrmNFCeDanfe::Parametro(const QString &nome) const
{
    return shared::LeParametro(Conexao(), nome).trimmed();
}

QString TfrmNFCeDanfe::ArquivoPDF(const QString &pastaXml, const QString &subpasta, const QString &chave)
{
    return juntaPasta(juntaPasta(pastaXml, subpasta), SoDigitos(chave) + QStringLiteral("-nfce.pdf"));
}

bool PerguntaPdfSemImpressora(const QString &motivo)
{
    QString texto = motivo;
    texto.replace(QLatin1String("[n]"), QLatin1String("\r"));
    // Only an explicit yes is true; any other answer leaves the document unopened.
    return shared::CaixaMensagem(texto + QStringLiteral("\r\rDeseja abrir o documento em PDF?"),
                                 QStringLiteral("Impressão"),
                                 platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes;
}

// --- the NFC-e -----------------------------------------------------------------------------------------

void TfrmNFCeDanfe::ImprimeNFCe(int iIDNFVenda, bool bShow, bool bPDF)
{
    // The object can print several sales, so what was read for the last one is dropped first.
    // m_venda belongs to m_idNFVenda and would otherwise still hold the previous sale.
    m_idNFVenda = iIDNFVenda;
    m_venda.reset();
    m_temNFCe = false;
    // Printing needs the station's printer; the preview and the PDF only need it for the copies they print.
    // A station without one may show the NFC-e in the viewer instead, none of its copies printed.
    bool semImpressora = false;
    if (!bShow && !bPDF) {
        try {
            m_impressao->VerificaImpressoraInstalada();
        } catch (const ErroImpressao &e) {
            // With no question installed, the original exception goes on to the caller.
            if (!OferecePdfSemImpressora)
                throw;
            if (!OferecePdfSemImpressora(e.texto()))
                return; // declined: the question said why, nothing more to say
            // From here on the job is a preview: bShow leads to the viewer, and semImpressora
            // holds back the copies and the term-sale voucher.
            bShow = semImpressora = true;
        }
    }
    platform::db::Connection &c = Conexao();
    const bool estacaoEmContingencia = TContingencia::IDContingencia(&c) != 0;
    const bool vendaEmContingencia = VendaEmContingencia(c, iIDNFVenda);
    const TLinhaDocumentoVenda nfe = LinhaNFCeVenda(c, iIDNFVenda);
    const QString status = nfe.status.trimmed();
    const QString idNFe = SoDigitos(nfe.chave);
    // The station's contingency and the sale's are separate conditions. This test looks at the
    // station; the next looks at the sale, so a sale made outside contingency needs status 100
    // even while the station is in it.
    if (!estacaoEmContingencia && status != QLatin1String("100"))
        throw ErroImpressao(
            QStringLiteral("Em ambiente de emissão normal (fora da contingência), apenas nota fiscal "
                           "de consumidor eletrônica processada e autorizada pode ser impressa, "
                           "verifique."));
    static const QStringList kRecusadas = {"102", "110", "101", "135", "151", "301", "302"};
    // A contingency sale is refused only for a listed status: an empty one passes, "110" does not.
    if ((vendaEmContingencia && kRecusadas.contains(status)) ||
        (!vendaEmContingencia && status != QLatin1String("100")))
        throw ErroImpressao(QStringLiteral("Nota fiscal não autorizada para impressão."));

    const QString arquivo = juntaPasta(sLocalXML, idNFe + QStringLiteral("-nfe.xml"));
    QFile f(arquivo);
    // An empty key is tested first, as it would otherwise look for a file named just "-nfe.xml".
    if (idNFe.isEmpty() || !f.open(QIODevice::ReadOnly))
        throw ErroImpressao(
            QStringLiteral("Arquivo XML da Nota Fiscal de Consumidor Eletrônica não encontrado. Não é "
                           "possível imprimir."));
    const QString xml = QString::fromUtf8(f.readAll());
    f.close();
    const QString kInvalido = QStringLiteral("Arquivo XML inválido. Não é possível imprimir a NFCe.");
    // Starts from a new document so that no field of an earlier sale survives where this XML lacks
    // it.
    m_nfce = fiscal::TNFe();
    try {
        m_nfce.SetXMLString(xml);
    } catch (const std::exception &) {
        throw ErroImpressao(kInvalido);
    }
    m_temNFCe = true;
    const bool emissaoNormal = m_nfce.Ide.tpEmis == fiscal::TfscTipoEmissao::teNormal;
    m_contingenciaOffline = m_nfce.Ide.tpEmis == fiscal::TfscTipoEmissao::teOffLine;
    // The XML must carry the authorisation itself; the status recorded in the database, checked
    // above, is not enough for normal emission.
    if (emissaoNormal && m_nfce.procNFe.cStat != 100)
        throw ErroImpressao(
            QStringLiteral("NFCe não processada pela SEFAZ. Apenas NFCe processada e autorizada pode ser "
                           "impressa."));
    // The document must be the sale's, and a protocol it carries must be the one of its signature.
    const bool temProtocolo = !m_nfce.procNFe.nProt.trimmed().isEmpty() || emissaoNormal;
    // An offline document without a protocol number skips the digest comparison, while normal
    // emission never does. An empty digVal is refused explicitly, since it would otherwise match
    // an empty DigestValue.
    if (SoDigitos(m_nfce.infNFe.ID) != idNFe ||
        (temProtocolo &&
         (m_nfce.procNFe.digVal.isEmpty() || m_nfce.procNFe.digVal != m_nfce.Signature.DigestValue)))
        throw ErroImpressao(kInvalido);

    m_via = QStringLiteral("Via Consumidor");
    PreencheDadosCupomNFCe(m_nfce);
    auto relatorio = LayoutNFCe();
    relatorio->name = idNFe + QStringLiteral("-nfce");
    m_dados.Aplica(*relatorio);
    EscolhePaginaCupom(*relatorio);

    // A terminal that printed replaces the viewer and these printer copies. Otherwise the first
    // copy goes to the viewer, the printer or, for bPDF, just the file, and counts as one: with
    // iViasImpressaoCfe at 3, two more are printed. Offline contingency skips the extra copies and
    // has its own second copy below.
    if (!ImprimeNoTerminalPOS(idNFe)) {
        Prepara(*relatorio);
        if (bShow)
            fiscal::VisualizaNaSaidaDANFE(relatorio->prepared(), relatorio->name);
        else if (!bPDF)
            Imprime(*relatorio, 1);
        if (!m_contingenciaOffline && !semImpressora)
            Imprime(*relatorio, iViasImpressaoCfe - 1);
    }
    // Still unprepared only when the terminal took the receipt; the PDF files need the pages all
    // the same.
    if (!relatorio->isPrepared())
        Prepara(*relatorio);
    if (m_contingenciaOffline) {
        // The copy's name changes after the report was prepared, so it is prepared again before
        // the establishment's copy is printed.
        m_via = QStringLiteral("Via Estabelecimento");
        m_dados.Identificacao->Set(QStringLiteral("Via"), m_via);
        if (Parametro(QStringLiteral("NFCE_2VIACONTINGENCIA")) == QLatin1String("S") && !semImpressora) {
            Prepara(*relatorio);
            Imprime(*relatorio, 1);
        }
        ExportaPDF(*relatorio, ArquivoPDF(sLocalXML, QStringLiteral("PDF_CONTINGENCIA"), idNFe));
    }
    const QString pdf = ArquivoPDF(sLocalXML, QStringLiteral("PDF"), idNFe);
    // Written on every path that gets this far, whether the receipt was shown, printed or sent to
    // a terminal; bPDF only decides whether it is then opened.
    ExportaPDF(*relatorio, pdf);
    if (bPDF && !bShow && AbrePDF)
        AbrePDF(pdf);

    static const QStringList kPrazo = {"05", "16", "17", "18", "19"};
    // One payment with a listed code is enough, and the break keeps a sale with two of them from
    // printing the voucher twice.
    for (int i = 0; !semImpressora && i < m_nfce.pag.Count(); ++i) {
        if (kPrazo.contains(fiscal::FormaPagamentoToStr(m_nfce.pag.Items(i).tPag))) {
            ImprimeComprovantePrazo(iIDNFVenda);
            break;
        }
    }
}

void TfrmNFCeDanfe::Prepara(Report &relatorio)
{
    // The blocks are adjusted to the current m_dados before the layout is run, so both steps are
    // repeated when the data changes.
    AjustaBlocosCupom(relatorio, m_dados);
    relatorio.prepare();
}

void TfrmNFCeDanfe::Imprime(const Report &relatorio, int copias)
{
    // Zero or fewer copies do nothing, not even the printer check. That lets a station with no
    // printer preview or write a PDF when only one copy is configured, as iViasImpressaoCfe - 1 is
    // then 0.
    if (copias > 0)
        m_impressao->VerificaImpressoraInstalada();
    // Each copy is a print job of its own, as the printer driver gets every copy.
    for (int i = 0; i < copias; ++i)
        fiscal::ImprimeNaSaidaDANFE(relatorio.prepared(), m_impressao->NomeImpressora, 1);
}

void TfrmNFCeDanfe::ExportaPDF(const Report &relatorio, const QString &arquivo)
{
    // Creates the PDF subfolder and any missing parents, which need not exist before the first
    // export.
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    platform::report::exportPdf(relatorio.prepared(), arquivo);
}

// --- pages and variables ---------------------------------------------------------------------------

void TfrmNFCeDanfe::EscolhePaginaCupom(Report &relatorio)
{
    // Must run before the margins below, because it writes MargemEsquerda into the A4 pages, even
    // when that is 0.
    m_impressao->ConfiguraImpressaoGeral(relatorio);
    for (int n = 1; n <= 4; ++n) {
        if (auto *p = relatorio.findPage(QStringLiteral("Page%1").arg(n)))
            p->visible = false;
    }
    const bool reduzida = Parametro(QStringLiteral("NFCE_IMPRESSAO_REDUZIDA")) == QLatin1String("S");
    // Full and reduced layouts are Page1 and Page2 at 80 mm, Page3 and Page4 at 58 mm. Page2 is
    // thus not the 58 mm page it is in ConfiguraEmitente's templates.
    const int pagina = m_impressao->Mini58mm ? (reduzida ? 4 : 3) : (reduzida ? 2 : 1);
    if (auto *p = relatorio.findPage(QStringLiteral("Page%1").arg(pagina)))
        p->visible = true;
    // On A4 a left margin of 0 becomes 5 mm, while any other value is kept.
    if (!m_impressao->MiniImpressora) {
        for (const char *nome : {"Page1", "Page2"}) {
            if (auto *p = relatorio.findPage(QString::fromLatin1(nome))) {
                p->topMargin = 5;
                p->leftMargin = m_impressao->MargemEsquerda != 0 ? m_impressao->MargemEsquerda : 5;
            }
        }
    }
    DefineVariaveisCupom(relatorio);
}

QByteArray TfrmNFCeDanfe::LogoEmitente() const
{
    const QVariantMap l = LinhaCupom(Conexao(), QStringLiteral("select EMI.LOGO from TB_EMITENTE EMI"));
    // No row or a null logo gives an empty array, which decodes to a null image and sets bLogo to
    // false.
    return l.value(QStringLiteral("LOGO")).toByteArray();
}

void TfrmNFCeDanfe::DefineVariaveisCupom(Report &relatorio)
{
    const QImage logo = QImage::fromData(LogoEmitente());
    relatorio.setVariable(QStringLiteral("bLogo"), !logo.isNull());
    AplicaLogoCupom(relatorio, logo);
    // The flag depends on the wording of the fiscal message: the match minds case and accent, so
    // rewording that text changes the layout.
    relatorio.setVariable(QStringLiteral("bContingencia"),
                          m_mensagemFiscal.contains(QStringLiteral("CONTINGÊNCIA")));
    // Offline contingency prints the items whatever the parameter says, except on SAT receipts.
    relatorio.setVariable(QStringLiteral("bImprimeItens"),
                          Parametro(QStringLiteral("NFCE_IMPRIME_ITENS")) == QLatin1String("S") ||
                              (m_tipoCFe != QLatin1String("SAT") && m_contingenciaOffline));
    relatorio.setVariable(QStringLiteral("bImpressaoReduzida"),
                          Parametro(QStringLiteral("NFCE_IMPRESSAO_REDUZIDA")) == QLatin1String("S"));
    const QString quant = MascaraDecimais(TelaVenda.CasasQuantidade);
    const QString preco = MascaraDecimais(TelaVenda.CasasPreco);
    // Unit prices show at least three decimals: with CasasPreco at 2 the fixed mask is used, with
    // 4 the price mask.
    const QString unitario = TelaVenda.CasasPreco > 2 ? preco : QStringLiteral(",0.000");
    relatorio.setVariable(QStringLiteral("MascaraQuant"), quant);
    relatorio.setVariable(QStringLiteral("MascaraPreco"), preco);
    relatorio.setVariable(QStringLiteral("MascaraUnitario"), unitario);
    // Passed as the text "S" or "N", unlike the boolean variables above, so template expressions
    // must compare it as text.
    relatorio.setVariable(QStringLiteral("bImp_DAXO"),
                          m_impressao->DAXO_ImpressaoPOS ? QStringLiteral("S") : QStringLiteral("N"));
}

} // namespace tavil::pos

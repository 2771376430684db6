/*
 * Prints a sale's NF-e as a DANFE, or its correction letter, from XML files kept on disk. Both
 * entry points look up the sale's access key, search a list of folders for the file and stop with
 * a message when none can be read. The DANFE is then routed by print type and store parameters to
 * the simplified layout, the component's own path or the form's datasets; the letter is laid out
 * from the single row in CDSCCe. The loaded documents, the component's settings and m_arquivoPDF
 * are shared members, so two prints on one form must not overlap.
 */
#include "fiscal/danfe/form/form_danfe_nfe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <stdexcept>

#include "fiscal/danfe/danfe_layouts.h"
#include "fiscal/danfe/desenho_layout.h"
#include "fiscal/dfe/access_key.h"
#include "fiscal/issuing/linha_dados.h"
#include "platform/core/format.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/report_output.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/business/xml_backup.h"
#include "shared/routines/desktop/mostra_pdf.h"
#include "shared/routines/finance/cashback.h"
#include "shared/routines/messages/messages.h"

namespace tavil::fiscal {

using platform::Currency;
using platform::db::Query;
using platform::db::Transaction;
using shared::CaixaMensagem;
using shared::LeParametro;
using shared::MostraMensagem;
using shared::TCashbackCliGravacao;
using shared::tocash_Cashback;
using shared::tocash_Pontos;

namespace {

// "A non-zero number or True": anything else is false.
bool parametroLogico(const QString &valor)
{
    // A number is tried before the word: "1" and " 2 " are true, "0" is false, "true" in any
    // capitalisation is true, while "S" and an empty value are false. A parameter read this way
    // cannot be switched on with "S".
    bool ok = false;
    const double n = valor.trimmed().toDouble(&ok);
    if (ok)
        return n != 0;
    return valor.trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

// Reads a whole number from a store parameter. Blank text gives padrao, but text that is not an
// integer, such as "2x", throws EFscNFeException, so a mistyped setting stops the print and does
// not pass as the default.
int parametroInteiro(const QString &valor, int padrao)
{
    const QString t = valor.trimmed();
    if (t.isEmpty())
        return padrao;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok)
        throw EFscNFeException(QStringLiteral("'") + t + QStringLiteral("' não é um número inteiro válido."));
    return n;
}

// Compares the exact text and does no trimming of its own, so the caller must pass a trimmed
// status; "101 " would count as not cancelled.
bool statusCancelado(const QString &status)
{
    return status == QLatin1String("101") || status == QLatin1String("151") || status == QLatin1String("155");
}

const QString kNaoLocalizado = QStringLiteral("Arquivo XML não localizado ou inválido.");
const QString kNaoAutorizado =
    QStringLiteral("Arquivo XML inválido ou não autorizado. Não é possivel gerar o DANFE.");

} // namespace

TFormDanfeNFe::TFormDanfeNFe(platform::db::Connection &conexao)
    : PastaPrograma(QCoreApplication::applicationDirPath()), m_conexao(conexao)
{
    // The component gets a pointer to the FscNFe member, so it works on whatever document is
    // loaded there. Both are members of this form, so the pointer needs no cleaning up.
    FscNFeDANFEFR1.setFscNFe(&FscNFe);
    FscNFeDANFEFR1.MargemInferior = 8;
    FscNFeDANFEFR1.MargemSuperior = 8;
    FscNFeDANFEFR1.MargemEsquerda = 6;
    FscNFeDANFEFR1.MargemDireita = 5.1;
    FscNFeDANFEFR1.CasasDecimais.Formato = TDetFormato::tdetInteger;
    FscNFeDANFEFR1.CasasDecimais.setqCom(2);
    FscNFeDANFEFR1.CasasDecimais.setvUnCom(2);
    FscNFeDANFEFR1.ExpandeLogoMarca = false;
    // The letter's fields are defined once, here, because CarregaConsultasCCe only calls Limpa
    // before it writes a new row. They are all text: dates and numbers are formatted before they
    // are stored.
    CDSCCe.DefineCampos({{QStringLiteral("CNPJ"), TTipoCampoDanfe::Texto, 30},
                         {QStringLiteral("dhEvento"), TTipoCampoDanfe::Texto, 100},
                         {QStringLiteral("NRONFE"), TTipoCampoDanfe::Texto, 10},
                         {QStringLiteral("SERIENFE"), TTipoCampoDanfe::Texto, 5},
                         {QStringLiteral("cOrgao"), TTipoCampoDanfe::Texto, 10},
                         {QStringLiteral("descEvento"), TTipoCampoDanfe::Texto, 300},
                         {QStringLiteral("tpEvento"), TTipoCampoDanfe::Texto, 100},
                         {QStringLiteral("nSeqEvento"), TTipoCampoDanfe::Texto, 50},
                         {QStringLiteral("verEvento"), TTipoCampoDanfe::Texto, 50},
                         {QStringLiteral("xCorrecao"), TTipoCampoDanfe::Texto, 1000},
                         {QStringLiteral("xcondUso"), TTipoCampoDanfe::Texto, 1000},
                         {QStringLiteral("chNFe"), TTipoCampoDanfe::Texto, 100},
                         {QStringLiteral("nProt"), TTipoCampoDanfe::Texto, 100}});
}

TFormDanfeNFe::~TFormDanfeNFe()
{
    ApagaLogo();
}

// Dropping the QTemporaryDir deletes the folder with the logo file, and the path is cleared with
// it so the component does not keep pointing at a deleted file. Calling it with no logo loaded is
// harmless. The call at the start of NFe_ImprimeDanfe also removes what a print that ended in an
// exception left behind.
void TFormDanfeNFe::ApagaLogo()
{
    m_pastaLogo.reset();
    FscNFeDANFEFR1.Logo.clear();
}

// Copies the issuer's logo from the database to a temporary file and hands its path to the
// component. A missing row, an empty logo, an unusable folder or an incomplete write leave Logo as
// it was, which after ApagaLogo means empty, so none of them stops the print.
void TFormDanfeNFe::CarregaLogoEmitente()
{
    Transaction t(m_conexao);
    Query q(m_conexao, QStringLiteral("select LOGO from TB_EMITENTE"), &t);
    q.open();
    const QByteArray logo = q.eof() ? QByteArray() : q.field(0).asBytes();
    q.close();
    t.commit();
    if (logo.isEmpty())
        return;
    // A folder of this use only, removed with the form.
    m_pastaLogo = std::make_unique<QTemporaryDir>();
    if (!m_pastaLogo->isValid())
        return;
    const QString arquivo = m_pastaLogo->filePath(QStringLiteral("img.jpg"));
    // Logo is set only when every byte was accepted. f closes when this method returns, so the
    // file is complete before printing starts.
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly) && f.write(logo) == logo.size())
        FscNFeDANFEFR1.Logo = arquivo;
}

// What the sale earned in cash-back, in money or in points, as the cash-back routines word it.
QString TFormDanfeNFe::MensagemCashback(int idVenda) const
{
    return TCashbackCliGravacao::MensagemCashbackDocVenda(m_conexao, idVenda);
}

QString TFormDanfeNFe::ComplementoInformacoes(const TNFe &nfe, int idVenda, int idCliente,
                                              int idCashback) const
{
    // Collects export details, the referenced producer's note and the cash-back message, in this
    // order. Parts that do not apply add nothing, so the result may be empty; the first two begin
    // with a line break so they can follow existing text.
    QString r;
    const TExporta &e = nfe.exporta;
    if (!e.UFSaidaPais.isEmpty())
        r += QStringLiteral("\r\nEmbarque/Saída do país: ") + e.UFSaidaPais + QLatin1Char('/') +
             e.xLocExporta + QStringLiteral(", Despacho: ") + e.xLocDespacho;
    // Only the first reference is looked at, and a number above zero shows that it is a producer's
    // note. AAMM holds year then month, so the halves are swapped: 2403 becomes 03/2024, with the
    // century fixed as 20.
    if (!nfe.Ide.NFref.isEmpty() && nfe.Ide.NFref.Items(0).RefNFP.nNF > 0) {
        const TRefNFP &p = nfe.Ide.NFref.Items(0).RefNFP;
        r += QStringLiteral("\r\nNFP Ref.: série:") + QString::number(p.serie) + QStringLiteral(" número:") +
             QString::number(p.nNF) + QStringLiteral(" emit:") +
             FormataDocumentoDANFE(SoDigitos(p.CNPJCPF).trimmed()) + QStringLiteral(" em ") +
             p.AAMM.mid(2, 2) + QStringLiteral("/20") + p.AAMM.left(2) + QStringLiteral(" modelo:") +
             p.modelo + QStringLiteral(" IE:") + p.IE;
    }
    if (idCliente > 0 && idCashback > 0)
        r += MensagemCashback(idVenda);
    return r;
}

// The order follows from what each step needs: load and check the XML, add the extra text to the
// loaded document, then choose layout and output. When the file is missing or refused, the user
// gets a message and m_arquivoPDF stays empty. With both flags set, the simplified and component
// paths only preview, while the form's own path writes the PDF and opens it.
void TFormDanfeNFe::NFe_ImprimeDanfe(int iIdVenda, bool bCriarPDF, bool bVisualizarPDF)
{
    ApagaLogo();
    // The pointer refers to a document inside FscNFe.NotasFiscais, which is emptied below, so it
    // is dropped first.
    m_nfeImpressa = nullptr;
    m_arquivoPDF.clear();

    TLinhaDados venda;
    {
        Transaction t(m_conexao);
        venda = PrimeiraLinha(m_conexao, t, QStringLiteral("select * from V_NFE where ID_NFVENDA = :ID"),
                              iIdVenda);
        t.commit();
    }
    // Only the key's digits name files.
    QString chave = SoDigitos(venda.texto(QStringLiteral("ID_NFE")));
    // An NF-e access key has exactly 44 digits. Any other length is treated as no key: the search
    // is skipped and the user sees the same message as for a missing file.
    if (chave.size() != 44)
        chave.clear();
    const QString pastaXML = shared::PastaXML();
    FscNFe.NotasFiscais.Clear();

    bool carregado = false;
    if (!chave.isEmpty()) {
        // "LOG" as an installation on a case-blind file system wrote it, and "log" as the issuing routines
        // write it here (the copy after the authorisation, and the component's own folder "log/NFe").
        for (const QString &sub : {QStringLiteral("LOG/"), QStringLiteral("LOG/NFE/"), QStringLiteral("log/"),
                                   QStringLiteral("log/NFe/")}) {
            const QString arquivo = pastaXML + sub + chave + QStringLiteral("-nfe.xml");
            if (!QFileInfo(arquivo).isFile())
                continue;
            // A file that cannot be read is treated like an absent one, so a damaged copy in an
            // earlier folder does not hide a good one in a later folder. The list is emptied
            // before each attempt, so a failed load leaves nothing in front of Items(0).
            try {
                FscNFe.NotasFiscais.Clear();
                carregado =
                    FscNFe.NotasFiscais.LoadFromFile(arquivo, false) && FscNFe.NotasFiscais.Count() > 0;
            } catch (const std::exception &) {
                carregado = false;
            }
            if (carregado)
                break;
        }
    }
    if (!carregado) {
        FscNFe.NotasFiscais.Clear();
        MostraMensagem(kNaoLocalizado, platform::MessageKind::Information);
        return;
    }
    const TNFe &nfe = FscNFe.NotasFiscais.Items(0).NFe();
    // Set before the authorisation check, so a non-null pointer does not mean that anything was
    // printed.
    m_nfeImpressa = &nfe;

    // Only a document the authority authorised: its protocol's digest is the signature's.
    if (nfe.procNFe.digVal.isEmpty() || nfe.procNFe.digVal != nfe.Signature.DigestValue ||
        SoDigitos(nfe.infNFe.ID) != chave) {
        // Also reached when the key inside the file differs from the sale's, so a document saved
        // under another key's name is refused.
        MostraMensagem(kNaoAutorizado, platform::MessageKind::Information);
        return;
    }

    const QString pastaPDF = pastaXML + QStringLiteral("LOG/PDF/");
    QDir().mkpath(pastaPDF);
    FscNFeDANFEFR1.setPathPDF(pastaPDF);
    FscNFeDANFEFR1.Impressora = LeParametro(m_conexao, QStringLiteral("NFE-IMPRESSORA"));
    FscNFeDANFEFR1.Sistema = QStringLiteral("Morvane Software e Sistemas");
    // A blank parameter means one copy. Zero is accepted and, on the form's own path, suppresses
    // the paper print while the PDF is still written.
    const int vias = parametroInteiro(LeParametro(m_conexao, QStringLiteral("NFE-VIAS_IMPRESSAO")), 1);
    FscNFeDANFEFR1.setNumCopias(vias);

    // nfe and editavel name the same object, so the additions are visible through nfe as well,
    // including to CarregaConsultas. Only the copy in memory changes, and the next call loads the
    // file again, so the text does not pile up.
    TNFe &editavel = FscNFe.NotasFiscais.Items(0).NFe();
    editavel.InfAdic.infCpl +=
        ComplementoInformacoes(nfe, iIdVenda, venda.inteiro(QStringLiteral("ID_CLIENTE")),
                               venda.inteiro(QStringLiteral("ID_CASHBACK")));

    const QString fast = PastaPrograma + QStringLiteral("/Fast/");
    const bool componente = parametroLogico(LeParametro(m_conexao, QStringLiteral("NFE-DANFEFSC")));
    const QString status = venda.texto(QStringLiteral("STATUS")).trimmed();
    FscNFeDANFEFR1.Cancelada = statusCancelado(status);

    // The simplified layout is handled wholly in this branch, which returns at its end; the
    // NFE-DANFEFSC choice has no influence on it.
    if (nfe.Ide.tpImp == TfscTipoImpressao::tiSimplificado) {
        const QString margem = LeParametro(m_conexao, QStringLiteral("NFE-DANFEMARGESQ")).trimmed();
        if (!margem.isEmpty())
            FscNFeDANFEFR1.MargemEsquerda =
                QString(margem).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        const bool etiqueta =
            LeParametro(m_conexao, QStringLiteral("NFE-DANFESIMPLIFICADA-ETIQUETA")) == QLatin1String("1");
        if (etiqueta) {
            FscNFeDANFEFR1.MargemSuperior = 0;
            FscNFeDANFEFR1.FastFile = fast + QStringLiteral("DANFeSimplificadoEtiqueta.fr3");
            CarregaLogoEmitente();
        } else {
            FscNFeDANFEFR1.FastFile = fast + QStringLiteral("DANFeSimplificado.fr3");
        }
        // For a label shown on screen the other three margins go to zero as well, overriding a
        // left margin just read from the store's parameter.
        if (bVisualizarPDF && etiqueta) {
            FscNFeDANFEFR1.MargemEsquerda = 0;
            FscNFeDANFEFR1.MargemDireita = 0;
            FscNFeDANFEFR1.MargemInferior = 0;
        }
        FscNFeDANFEFR1.MostraPreview = bVisualizarPDF;
        if (bCriarPDF && !bVisualizarPDF) {
            // A PDF asked for (to be sent) is written, never printed on paper instead.
            FscNFeDANFEFR1.ImprimirDANFEPDF(nullptr);
            m_arquivoPDF = FscNFeDANFEFR1.ArquivoPDF();
        } else {
            FscNFeDANFEFR1.ImprimirDANFEResumido(nullptr);
        }
        ApagaLogo();
        return;
    }

    FscNFeDANFEFR1.FastFile =
        fast + (nfe.Ide.tpImp == TfscTipoImpressao::tiRetrato ? QStringLiteral("DANFeRetrato.fr3")
                                                              : QStringLiteral("DANFePaisagem.fr3"));
    CarregaLogoEmitente();
    bool okQtd = false, okPreco = false;
    const int casasQtd = LeParametro(m_conexao, QStringLiteral("CASAS_DEC_QTDE")).toInt(&okQtd);
    const int casasPreco = LeParametro(m_conexao, QStringLiteral("CASAS_DEC_PRECO")).toInt(&okPreco);
    // The store's places, none included; a key not set keeps the form's two.
    FscNFeDANFEFR1.CasasDecimais.setqCom(okQtd ? casasQtd : 2);
    FscNFeDANFEFR1.CasasDecimais.setvUnCom(okPreco ? casasPreco : 2);

    if (componente) {
        if (bVisualizarPDF) {
            FscNFeDANFEFR1.MostraPreview = true;
            FscNFeDANFEFR1.ImprimirDANFE(nullptr);
        } else {
            FscNFeDANFEFR1.MostraPreview = false;
            if (bCriarPDF) {
                FscNFeDANFEFR1.ImprimirDANFEPDF(nullptr);
                m_arquivoPDF = FscNFeDANFEFR1.ArquivoPDF();
            } else {
                FscNFeDANFEFR1.ImprimirDANFE(nullptr);
            }
        }
    } else {
        // The form's own path: its datasets, the PDF always, then the preview or the copies on the printer;
        // the item rows striped when the store asks for it.
        CarregaConsultas(&nfe);
        FscNFeDANFEFR1.ItensListrados =
            LeParametro(m_conexao, QStringLiteral("NFE-LISTRADO")).trimmed() == QLatin1String("1");
        // "S" unless the store turned it off (the key's default).
        const QString tributaveis = LeParametro(m_conexao, QStringLiteral("NFE-EXP_IMPRIMIR_TRIBUTAVEIS"));
        FscNFeDANFEFR1.TributaveisExportacao =
            tributaveis == QLatin1String("S") || tributaveis.trimmed().isEmpty();
        FscNFeDANFEFR1.DadosAdicionaisNoRodape =
            LeParametro(m_conexao, QStringLiteral("NFE_DANFE_INFO_RODAPE")) == QLatin1String("1");
        // Written on every pass through this path, whatever the flags, so m_arquivoPDF is also
        // filled in when the user only previews or prints. The datasets and settings above must be
        // ready first, since the PDF is made from them.
        FscNFeDANFEFR1.ImprimirDANFEPDF(nullptr);
        m_arquivoPDF = FscNFeDANFEFR1.ArquivoPDF();
        // A PDF asked for and to be seen is opened once written; the preview is not shown then.
        if (bCriarPDF && bVisualizarPDF && !m_arquivoPDF.isEmpty())
            shared::MostraPdf(m_arquivoPDF, QFileInfo(m_arquivoPDF).fileName());
        if (!bCriarPDF) {
            if (bVisualizarPDF) {
                FscNFeDANFEFR1.MostraPreview = true;
                FscNFeDANFEFR1.ImprimirDANFE(nullptr);
            } else if (vias > 0) {
                FscNFeDANFEFR1.MostraPreview = false;
                FscNFeDANFEFR1.ImprimirDANFE(nullptr);
            }
        }
    }
    ApagaLogo();
}

namespace {

// The correction letter as the form prints it from its row (dataset "CCe"), on the events' A4 page.
std::unique_ptr<platform::report::Report> layoutCartaCorrecao()
{
    using namespace platform::report;
    // Heights are stacked by hand: the two rows of values start at 44 and 53 and are 9 high, so
    // they end at 62, and the correction's label follows at 63. Moving one block means moving
    // those below it. Across, the rows step by W / 4 = 47.5 and W / 5 = 38.
    auto r = std::make_unique<Report>();
    r->name = QStringLiteral("CartaCorrecao");
    const double W = 190;
    Desenho c(BandaPaginaEvento(*r, QStringLiteral("MDCCe"), QStringLiteral("CCe"), 150));
    TextObject &titulo =
        c.texto(QStringLiteral("MemoTitulo"), 0, 0, W, 12,
                QStringLiteral("CC-e\nCarta de Correção Eletrônica"), 12, true, HAlign::Center);
    titulo.frame = FrameAll;
    titulo.frameWidth = 0.5;
    QuadroChaveEvento(c, W, QStringLiteral("Controle do Fisco"), QStringLiteral("Chave de Acesso"),
                      d("CCe.chNFe"), d("CCe.chNFe"));
    // The labelled values, four on the first line and five on the second.
    const struct
    {
        const char *rotulo;
        QString valor;
        double x, y, w;
    } campos[] = {
        {"CNPJ/CPF Emitente", d("CCe.CNPJ"), 0, 44, W / 4},
        {"Data/Hora Autorização", d("CCe.dhEvento"), W / 4, 44, W / 4},
        {"Protocolo", d("CCe.nProt"), W / 2, 44, W / 4},
        {"Número/Série", d("CCe.NRONFE") + QStringLiteral(" / ") + d("CCe.SERIENFE"), W * 3 / 4, 44, W / 4},
        {"Orgão", d("CCe.cOrgao"), 0, 53, W / 5},
        {"Evento", d("CCe.descEvento"), W / 5, 53, W / 5},
        {"Tipo Evento", d("CCe.tpEvento"), W * 2 / 5, 53, W / 5},
        {"Seq. Evento", d("CCe.nSeqEvento"), W * 3 / 5, 53, W / 5},
        {"Versão Evento", d("CCe.verEvento"), W * 4 / 5, 53, W / 5},
    };
    for (const auto &campo : campos)
        c.campo(QString::fromUtf8(campo.rotulo), campo.x, campo.y, campo.w, 9, campo.valor, HAlign::Center);
    c.texto(QStringLiteral("MemoRotuloCorrecao"), 0, 63, W, 4, QStringLiteral("Correção"), 7, true);
    TextObject &corpo = c.texto(QStringLiteral("MemoCorrecao"), 0, 67, W, 30, d("CCe.xCorrecao"), 8);
    corpo.frame = FrameAll;
    corpo.frameWidth = 0.5;
    corpo.stretch = true;
    c.texto(QStringLiteral("MemoCondicaoUso"), 0, 99, W, 30, CondicaoUsoCartaCorrecao(), 6).stretch = true;
    return r;
}

} // namespace

// Turns the loaded event into the one row that the letter's layout reads. The dataset is emptied
// before the test, so a call without an event leaves no row from an earlier letter. Only the first
// event is used.
void TFormDanfeNFe::CarregaConsultasCCe()
{
    CDSCCe.Limpa();
    if (FscNFe.EventoNFe.Evento.empty())
        return;
    const TInfEventoCollectionItem &ev = FscNFe.EventoNFe.Evento.front();
    const TInfEvento &i = ev.InfEvento;
    CDSCCe.Append();
    QString cnpj = FormataDocumentoDANFE(i.CNPJ);
    // Without a formatted CNPJ the issuer is taken from the access key. Its 14-digit issuer field
    // starts at position 6, counted from 0; a CPF has 11 digits and is padded with three zeros in
    // front, so it starts at 9.
    if (cnpj.isEmpty())
        cnpj = FormataDocumentoDANFE(i.chNFe.mid(9, 11));
    CDSCCe.Set(QStringLiteral("CNPJ"), cnpj);
    CDSCCe.Set(QStringLiteral("dhEvento"),
               DataDANFE(i.dhEvento) + QStringLiteral(" - ") +
                   platform::FormatDateTime(QStringLiteral("hh:nn:ss"), i.dhEvento));
    CDSCCe.Set(QStringLiteral("nProt"), ev.RetInfEvento.nProt);
    CDSCCe.Set(QStringLiteral("cOrgao"), QString::number(ev.RetInfEvento.cOrgao));
    CDSCCe.Set(QStringLiteral("descEvento"), i.DescEvento());
    CDSCCe.Set(QStringLiteral("tpEvento"), i.TipoEvento());
    CDSCCe.Set(QStringLiteral("nSeqEvento"), QString::number(i.nSeqEvento));
    CDSCCe.Set(QStringLiteral("verEvento"), i.versaoEvento);
    CDSCCe.Set(QStringLiteral("xCorrecao"), i.detEvento.xCorrecao);
    CDSCCe.Set(QStringLiteral("xcondUso"), i.detEvento.xCondUso());
    CDSCCe.Set(QStringLiteral("chNFe"), i.chNFe);
    // Counted from 0, the key holds the series at positions 22 to 24 and the number at 25 to 33.
    // Both keep their leading zeros: number 1234 appears as 000001234 and series 1 as 001.
    CDSCCe.Set(QStringLiteral("NRONFE"), i.chNFe.mid(25, 9));
    CDSCCe.Set(QStringLiteral("SERIENFE"), i.chNFe.mid(22, 3));
}

// Loads the event file of one correction, fills CDSCCe and lays out the letter. bVisualizarPDF
// sends it to the printer and bCriarPDF writes the file; both may be set. bMostrarMsg counts only
// when a PDF is written.
void TFormDanfeNFe::NFe_ImprimeCCe(int iIdVenda, bool bCriarPDF, bool bVisualizarPDF, bool bMostrarMsg,
                                   int iNumSeqEvento)
{
    m_arquivoPDF.clear();
    TLinhaDados venda;
    {
        Transaction t(m_conexao);
        venda = PrimeiraLinha(m_conexao, t, QStringLiteral("select * from V_NFE where ID_NFVENDA = :ID"),
                              iIdVenda);
        t.commit();
    }
    QString chave = SoDigitos(venda.texto(QStringLiteral("ID_NFE")));
    if (chave.size() != 44)
        chave.clear();
    const QString pastaXML = shared::PastaXML();
    FscNFe.NotasFiscais.Clear();
    FscNFe.EventoNFe.Evento.clear();
    const QString seq = (QStringLiteral("00") + QString::number(iNumSeqEvento)).right(2);
    const QString fim = QStringLiteral("-procEventoNFe.xml");
    // The names differ in folder and in whether 110110 comes before or after the key. Their order
    // is the priority: the first existing file is taken, even if a later one exists too.
    const QString candidatos[] = {
        pastaXML + QStringLiteral("LOG/Evento/CCe/110110") + chave + seq + fim,
        pastaXML + QStringLiteral("LOG/") + chave + QStringLiteral("110110") + seq + fim,
        pastaXML + QStringLiteral("LOG/CCE/") + chave + QStringLiteral("110110") + seq + fim,
        pastaXML + QStringLiteral("LOG/CCE/110110") + chave + seq + fim,
        pastaXML + QStringLiteral("LOG/110110") + chave + seq + fim,
    };
    bool lido = false;
    if (!chave.isEmpty()) {
        // The last candidate is the default, and its existence is tested together with the load
        // below; the loop covers the four before it. Unlike in the DANFE search, a file that
        // exists but cannot be read ends the search.
        QString arquivo = candidatos[4];
        for (int i = 0; i < 4; ++i) {
            if (QFileInfo(candidatos[i]).isFile()) {
                arquivo = candidatos[i];
                break;
            }
        }
        try {
            lido = QFileInfo(arquivo).isFile() && FscNFe.EventoNFe.LerXML(arquivo) &&
                   !FscNFe.EventoNFe.Evento.empty();
        } catch (const std::exception &) {
            lido = false;
        }
    }
    if (!lido) {
        FscNFe.EventoNFe.Evento.clear();
        MostraMensagem(QStringLiteral("Arquivo XML não localizado."), platform::MessageKind::Information);
        return;
    }
    CarregaConsultasCCe();

    const QString pastaPDF = pastaXML + QStringLiteral("LOG/PDF/");
    QDir().mkpath(pastaPDF);
    // The form's own letter, laid out from its row.
    const std::unique_ptr<platform::report::Report> carta = layoutCartaCorrecao();
    // The report receives a shared pointer that owns nothing and points at the CDSCCe member, so
    // releasing it does not delete the dataset. The report must not outlive the form; here it ends
    // with this method. The name CCe has to match the one used in the layout's fields.
    carta->setDataSet(QStringLiteral("CCe"),
                      std::shared_ptr<platform::report::ReportDataSet>(std::shared_ptr<void>(), &CDSCCe));
    carta->prepare();
    platform::report::PreparedReport paginas = carta->prepared();
    paginas.title = paginas.subject = QStringLiteral("Carta de Correção Eletrônica");
    paginas.author = paginas.creator = paginas.producer = FscNFeDANFEFR1.Sistema;
    if (bVisualizarPDF) // the default printer, without a dialog
        ImprimeNaSaidaDANFE(paginas, QString(), 1);
    if (bCriarPDF) {
        const QString arquivo =
            pastaPDF + chave + QStringLiteral("110110") + seq + QStringLiteral("-procEventoNFe.pdf");
        // A failed write is raised as an exception, and m_arquivoPDF is set only after success, so
        // a path found there belongs to a written file.
        if (!platform::report::exportPdf(paginas, arquivo))
            throw std::runtime_error(
                QStringLiteral("Não foi possível gravar o arquivo PDF: %1").arg(arquivo).toStdString());
        m_arquivoPDF = arquivo;
        // Shown on the desktop once written when the letter is also to be seen.
        if (bVisualizarPDF)
            shared::MostraPdf(m_arquivoPDF, QFileInfo(m_arquivoPDF).fileName());
        if (bMostrarMsg)
            CaixaMensagem(QStringLiteral("Arquivo PDF gerado em: ") + m_arquivoPDF, QStringLiteral("Atenção"),
                          platform::MbOk | platform::MbIconInformation);
    }
}

} // namespace tavil::fiscal

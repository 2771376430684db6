// The issued-sales window's actions on the consumer's receipt of the current row: reprint, preview and PDF
// through the receipt form, the e-mail, the WhatsApp link and the XML through the messenger through the
// NFC-e and SAT objects; the XML copy dialog.
#include <QAction>
#include <QInputDialog>

#include "platform/ui/image_button.h"
#include "pos/documents/acoes_documento.h"
#include "pos/documents/ui/form_vendas_emitidas.h"
#include "pos/nfce/nfce.h"
#include "pos/nfce/receipts/impressao.h"
#include "pos/nfce/receipts/nfce_danfe.h"
#include "pos/sat/pdv/tsat.h"
#include "shared/routines/db/feature_use.h"
#include "shared/document_archive/ui/reenvio_notelio_janela.h"
#include "shared/routines/desktop/launching.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/xml_copy/ui/form_copia_xml.h"

namespace tavil::pos {

namespace {

// Module of the point of sale in the feature-use log.
constexpr int kModuloPDV = 33;

void liga(QAction *item, QObject *dono, std::function<void()> acao)
{
    item->setEnabled(true);
    item->setToolTip(QString());
    item->setStatusTip(QString());
    QObject::connect(item, &QAction::triggered, dono, [acao = std::move(acao)] { acao(); });
}

void ligaBotao(platform::ui::TImageButton *botao, const QString &dica, std::function<void()> acao)
{
    botao->setEnabled(true);
    botao->setToolTip(dica);
    botao->OnClick = std::move(acao);
}

// An error the called routines did not handle, shown as the programs' handler shows it.
void mostraErro(const std::exception &e)
{
    shared::MostraMensagem(QString::fromUtf8(e.what()), platform::MessageKind::Error);
}

} // namespace

void TFormVendasEmitidas::ligaAcoesRecibo()
{
    const auto imprimir = [this] { ImageButtonImprimirClick(); };
    const auto email = [this] { ImageButtonEmailClick(); };
    ligaBotao(Botao(QStringLiteral("ImageButtonImprimir")), QStringLiteral("Imprimir DANFE"), imprimir);
    ligaBotao(Botao(QStringLiteral("ImageButtonEmail")), QStringLiteral("Enviar XML da NFC-e"), email);
    liga(mnuImprimir, this, imprimir);
    liga(mnuVisualizar, this, [this] { VisualizarNFCe1Click(); });
    liga(mnuExportarPDF, this, [this] { ExportarparaPDF1Click(); });
    liga(mnuEnviarEmail, this, email);
    liga(mnuEnviarLinkWhatsApp, this, [this] { EnviarlinkpeloWhatsApp1Click(); });
    liga(mnuEnviarXMLWhatsApp, this, [this] { EnviarXMLporWhatsApp1Click(); });
    liga(ReenviarparaoNotelio1, this, [this] { ReenviarparaoNotelio1Click(); });
    ligaBotao(Botao(QStringLiteral("ImageButtonCopiar")), QStringLiteral("Backup ou cópia de arquivos XML"),
              [this] { ImageButtonCopiarClick(); });
}

int TFormVendasEmitidas::VendaAtual() const
{
    return CampoAtual(QStringLiteral("ID_NFVENDA")).toInt();
}

void TFormVendasEmitidas::ImprimeDocumento(bool bShow, bool bPDF)
{
    const int venda = VendaAtual();
    if (venda <= 0)
        return;
    ImprimeVenda(venda, CampoAtual(QStringLiteral("NF_MODELO")), bShow, bPDF, !bShow && !bPDF);
}

void TFormVendasEmitidas::ImprimeVenda(int venda, const QString &modelo, bool bShow, bool bPDF,
                                       bool ofereceVisualizador)
{
    try {
        TImpressao impressao = TImpressao::DaEstacao(&m_conexao);
        if (!EhModeloSAT(modelo)) {
            TfrmNFCeDanfe recibo(&m_conexao, QStringLiteral("NFCE"), &impressao);
            recibo.AbrePDF = [](const QString &arquivo) { shared::AbreArquivo(arquivo); };
            // the user's own "Imprimir": without a printer the viewer is offered, as the back office does
            if (ofereceVisualizador)
                recibo.OferecePdfSemImpressora = PerguntaPdfSemImpressora;
            recibo.ImprimeNFCe(venda, bShow, bPDF);
        } else {
            // the CF-e extract is printed: no preview, no PDF
            TfrmNFCeDanfe recibo(&m_conexao, QStringLiteral("SAT"), &impressao);
            recibo.ImprimeSAT(venda);
        }
    } catch (const std::exception &e) {
        // the receipt's refusals mark their line breaks with "[n]"
        const auto *impressao = dynamic_cast<const ErroImpressao *>(&e);
        QString texto = impressao ? impressao->texto() : QString::fromUtf8(e.what());
        shared::MostraMensagem(texto.replace(QLatin1String("[n]"), QLatin1String("\r")),
                               platform::MessageKind::Information);
    }
}

void TFormVendasEmitidas::ImageButtonImprimirClick()
{
    ImprimeDocumento(false, false);
}

void TFormVendasEmitidas::VisualizarNFCe1Click()
{
    ImprimeDocumento(true, false);
}

void TFormVendasEmitidas::ExportarparaPDF1Click()
{
    ImprimeDocumento(false, true);
}

void TFormVendasEmitidas::ImageButtonEmailClick()
{
    const int venda = VendaAtual();
    if (venda <= 0)
        return;
    try {
        if (!EhModeloSAT(CampoAtual(QStringLiteral("NF_MODELO")))) {
            TNFCe nfce(this, &m_conexao);
            nfce.EnviarEmailNFCe(venda);
        } else {
            sat::TSat sat(m_opcoes.caixa, &m_conexao);
            sat.EnviarEmailSat(venda);
        }
    } catch (const std::exception &e) {
        mostraErro(e);
    }
}

void TFormVendasEmitidas::EnviarlinkpeloWhatsApp1Click()
{
    const int venda = VendaAtual();
    if (venda <= 0)
        return;
    const QString modelo = CampoAtual(QStringLiteral("NF_MODELO"));
    if (!DocumentoAutorizado(modelo, CampoAtual(QStringLiteral("STATUS")))) {
        shared::MostraMensagem(MensagemApenasAutorizado(mnuEnviarLinkWhatsApp->text(), modelo),
                               platform::MessageKind::Information);
        return;
    }
    try {
        shared::RegistraUsoRecurso(kModuloPDV, shared::trec152_NFCe_WhatsApp, 1);
        const TContatoCliente contato = ContatoClienteVenda(m_conexao, venda);
        QInputDialog caixa(this);
        caixa.setObjectName(QStringLiteral("ContatoCliente"));
        caixa.setWindowTitle(QStringLiteral("Contato do cliente %1").arg(contato.nome));
        caixa.setLabelText(QStringLiteral("Celular"));
        caixa.setTextValue(contato.celular);
        caixa.setOkButtonText(QStringLiteral("OK"));
        caixa.setCancelButtonText(QStringLiteral("Cancelar"));
        if (executa(caixa) != QDialog::Accepted)
            return;
        TNFCe nfce(this, &m_conexao);
        nfce.EnviaWhats_Ou_SMS(venda, caixa.textValue(), true, false, QString());
    } catch (const std::exception &e) {
        mostraErro(e);
    }
}

void TFormVendasEmitidas::EnviarXMLporWhatsApp1Click()
{
    const int venda = VendaAtual();
    if (venda <= 0 || CampoAtual(QStringLiteral("NF_MODELO")) != QLatin1String("65"))
        return;
    try {
        TNFCe nfce(this, &m_conexao);
        nfce.EnviarMsgMessenger(venda);
    } catch (const std::exception &e) {
        mostraErro(e);
    }
}

void TFormVendasEmitidas::ReenviarparaoNotelio1Click()
{
    const int venda = VendaAtual();
    if (venda <= 0)
        return;
    try {
        shared::ReenviaParaNotelio(m_conexao, CampoAtual(QStringLiteral("NF_MODELO")),
                                   CampoAtual(QStringLiteral("ID_NFE")), venda);
    } catch (const std::exception &e) {
        mostraErro(e);
    }
}

void TFormVendasEmitidas::ImageButtonCopiarClick()
{
    shared::TfrmCopiaXml copia(m_conexao, this);
    copia.sModelo = m_opcoes.tipoCFe.trimmed().toUpper() == QLatin1String("SAT") ? QStringLiteral("Sat")
                                                                                 : QStringLiteral("NFCe");
    executa(copia);
    ImageButtonAtualizaClick();
}

} // namespace tavil::pos

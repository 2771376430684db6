/*
 * Puts a face on the TEF process: the form owns the process object and supplies it with hooks for
 * messages, blocking, printing and questions. IniciaTEF creates the single form, or reuses it, and
 * starts the process; from then on the process drives the screen through the hooks. FinalizaTEF
 * ends the process, deletes the form and releases the input.
 */
#include "shared/payments/tef/ui/form_tef.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "shared/payments/tef/tef_recibo.h"
#include "shared/payments/tef/ui/form_efeito.h"
#include "shared/payments/tef/ui/tef_comprovante_form.h"
#include "shared/routines/ui/custom_dialog.h"
#include "shared/routines/ui/padrao_cfe.h"
#include "shared/routines/ui/supervisor_dialogs.h"

namespace tavil::shared::tef {

namespace {

TFormTEF *g_formTEF = nullptr;

// Lives outside the form, so a request can be installed before the first IniciaTEF and stays in
// place after FinalizaTEF.
TFormTEF::PedidoSenhaSupervisor &PedidoInstalado()
{
    static TFormTEF::PedidoSenhaSupervisor pedido;
    return pedido;
}

} // namespace

TFormTEF::TFormTEF(QWidget *parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormTEF"));
    setWindowTitle(QStringLiteral("TEF"));
    resize(460, 90);
    auto *layout = new QVBoxLayout(this);
    lbTitulo = new QLabel(QStringLiteral("Aguarde, processando TEF..."), this);
    lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
    lbTitulo->setAlignment(Qt::AlignCenter);
    lbTitulo->setWordWrap(true);
    QFont fonte = lbTitulo->font();
    fonte.setPointSize(14);
    fonte.setBold(true);
    lbTitulo->setFont(fonte);
    layout->addWidget(lbTitulo);
    InstalaGanchos();
}

void TFormTEF::showEvent(QShowEvent *evento)
{
    // the scheme's colour stays black (unset) where no sale screen applied one
    const QColor esquema = CorLinhaPadraoCFe;
    const QColor fundo = esquema == QColor(0, 0, 0) ? QColor(0xf4, 0xf4, 0xf4) : esquema;
    // The selector goes by object name, which keeps the border and background off the child
    // widgets; it depends on the name set in the constructor.
    setStyleSheet(
        QStringLiteral("QDialog#FormTEF { border: 2px solid #404040; background: %1; }").arg(fundo.name()));
    QDialog::showEvent(evento);
}

// Several hooks capture this. They are held by m_processo, a member of the form.
void TFormTEF::InstalaGanchos()
{
    TGanchosTEF &g = m_processo.Ganchos();
    g.mostraMensagem = [this](const QString &texto) {
        lbTitulo->setText(texto);
        // Paints at once instead of waiting for the event loop, so the text is seen even while the
        // process keeps the thread busy.
        lbTitulo->repaint();
    };
    g.mostraEfeito = [this](bool mostrar) {
        if (mostrar) {
            // The shield comes first and the form is raised after it, so the message is not
            // covered; hiding goes in the reverse order.
            TFormEfeito::MostrarEfeito();
            show();
            raise();
        } else {
            hide();
            TFormEfeito::EsconderEfeito();
        }
    };
    g.bloqueiaEntrada = [](bool bloquear) { TBloqueioEntradaTEF::Bloqueia(bloquear); };
    g.imprime = [this](const QString &titulo, const QString &texto, bool mini58mm) {
        // The station file is read from the process at each printing, so a later IniciaTEF with
        // another file takes effect.
        return ImprimeRelatorioVinculado(titulo, texto, mini58mm, m_processo.FsArqIni);
    };
    g.abreComprovante = [this](const QString &nsu) {
        // At most one receipt window exists: the previous one is deleted first, and deleting null
        // does nothing.
        delete m_comprovante;
        m_comprovante = new TfrmTEFComprovante(this, nsu);
        m_comprovante->show();
        QApplication::processEvents();
    };
    g.fechaComprovante = [this] {
        delete m_comprovante;
        m_comprovante = nullptr;
    };
    g.perguntaImpressao = [] {
        const int r = DialogoPersonalizado(
            QStringLiteral("O cupom TEF foi impresso corretamente?"), mtConfirmation, mbYes | mbNo | mbRetry,
            QString(), {QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Reimprimir")});
        // Result 6 (yes) becomes 0 and 7 (no) becomes 1; every other result, reprinting among
        // them, becomes 2.
        return r == 6 ? 0 : (r == 7 ? 1 : 2);
    };
    g.senhaSupervisor = [] {
        // Looked up at each call, so an installed request replaces the standard supervisor dialog
        // at once, and an empty one brings it back.
        if (PedidoInstalado())
            return PedidoInstalado()();
        return SolicitaSenhaSupervisor(QString(), true, true);
    };
    g.confirmaDocPendente = [](const QString &texto) {
        // Only 6 (yes) confirms; any other result answers false.
        return DialogoPersonalizado(texto, mtConfirmation, mbYes | mbNo, QStringLiteral("TEF"),
                                    {QStringLiteral("Confirmar"), QStringLiteral("Cancelar")}) == 6;
    };
}

// Hands back the request it replaces, so the caller can restore it later.
TFormTEF::PedidoSenhaSupervisor TFormTEF::DefinePedidoSenhaSupervisor(PedidoSenhaSupervisor pedido)
{
    PedidoSenhaSupervisor anterior = std::move(PedidoInstalado());
    PedidoInstalado() = std::move(pedido);
    return anterior;
}

TFormTEF *TFormTEF::Instancia()
{
    return g_formTEF;
}

TFormTEF *TFormTEF::IniciaTEF(const QString &sTipoTef, const QString &sArqIni, bool bMostraMsg,
                              platform::db::Connection *conexao)
{
    if (!g_formTEF) {
        // These two settings are given only at creation; a further call reuses the form and keeps
        // whatever they have become.
        g_formTEF = new TFormTEF;
        g_formTEF->m_processo.Ultimo_Cartao = false;
        g_formTEF->m_processo.Imprime_Vinculado = true;
    }
    // A null connection leaves the one from an earlier call in use. It is set before the start so
    // that the process has it from the beginning.
    if (conexao)
        g_formTEF->m_processo.DefineConexao(conexao);
    g_formTEF->m_processo.IniciaTEF(sTipoTef, sArqIni, bMostraMsg);
    return g_formTEF;
}

void TFormTEF::FinalizaTEF()
{
    if (g_formTEF) {
        // The process is ended while the form still exists, since its hooks use the form's
        // widgets.
        g_formTEF->m_processo.FinalizaTEF();
        delete g_formTEF;
        g_formTEF = nullptr;
    }
    // Done even when no form exists, so the input is not left blocked.
    TFormEfeito::EsconderEfeito();
    TBloqueioEntradaTEF::Bloqueia(false);
}

} // namespace tavil::shared::tef

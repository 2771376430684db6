/*
 * Routes closing, keyboard and focus events of the purchase form to the sections that handle them.
 * eventFilter sees an event before its widget does: it offers it to the date, totals and footer
 * sections, then handles focus entering or leaving a section, and at last passes key presses from
 * section to section until one returns true. Returning true consumes the event, so the order of
 * the calls decides who wins. m_secaoFoco remembers the section that last had the focus, and
 * m_fechando keeps a confirmed close from asking again.
 */
#include "backoffice/documents/purchase/ui/form_nfcompra_apoio.h"
#include "backoffice/documents/purchase/ui/secao_dados_adicionais_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_datas_chave_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_faturamento_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_fornecedor_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_itens_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_natureza_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_numero_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_totais_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_transporte_nfcompra.h"

namespace tavil::backoffice::purchase_form {

using namespace tela;

// --- closing and keys -----------------------------------------------------------------------------------

bool TFormNFCompra::FormCloseQuery()
{
    // The loss of changes is asked about only when the focus is inside this form and the invoice
    // has items. No is the default button, so a hasty Enter keeps the invoice open.
    if (QApplication::focusWidget() && isAncestorOf(QApplication::focusWidget()) &&
        !dados.cdsNFC_Item.isEmpty()) {
        if (shared::CaixaMensagem(QStringLiteral("Ao fechar a nota as alterações serão perdidas.\r\rDeseja "
                                                 "fechar?\rClique em Não para retornar."),
                                  QStringLiteral("Confirmação"),
                                  platform::MbYesNo | platform::MbIconQuestion | platform::MbDefButton2) !=
            platform::AnswerYes)
            return false;
    }
    // Asked independently of the first question, since the products registered from the XML
    // outlive the abandoned invoice. The audit entry is written after Yes, so a refused close
    // leaves no trace of an abort.
    if (CadProdImpXML) {
        if (shared::CaixaMensagem(
                QStringLiteral("Foram cadastrados produtos via importação de XML. \r\nEsses "
                               "cadastros permanecerão ativos.\r\n\r\nDeseja fechar?\r\nClique "
                               "em Não para retornar."),
                QStringLiteral("Confirmação"),
                platform::MbYesNo | platform::MbIconQuestion | platform::MbDefButton2) != platform::AnswerYes)
            return false;
        shared::RegistraAuditoria(m_conexao,
                                  QStringLiteral("NF compra: ") + dados.CampoCabecalho("NF_NUMERO") + u'/' +
                                      dados.CampoCabecalho("NF_SERIE") +
                                      QStringLiteral(" foi abortada após cadastrar produtos via XML."),
                                  shared::VersaoBuildAtual(), 4, shared::CodigoFuncionarioLogado, true);
    }
    // Set only once every question was answered with Yes; from here on closeEvent goes straight
    // through.
    bshowing = true;
    m_fechando = true;
    return true;
}

void TFormNFCompra::closeEvent(QCloseEvent *event)
{
    // When m_fechando is already set the questions are skipped, as FormCloseQuery has approved the
    // close before.
    if (!m_fechando && !FormCloseQuery()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

bool TFormNFCompra::event(QEvent *evento)
{
    // Runs each time the window becomes active, not just at the first showing, and before QDialog
    // handles the event.
    if (evento->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(evento);
}

void TFormNFCompra::keyPressEvent(QKeyEvent *event)
{
    QWidget *foco = QApplication::focusWidget();
    switch (event->key()) {
    case Qt::Key_F1:
        abreAjuda(QStringLiteral("compras.htm"));
        return;
    case Qt::Key_F3:
        fornecedor->PesquisaFornecedor(true);
        return;
    // Going through close() leads to closeEvent, so Escape asks the same questions as closing the
    // window.
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter acts as Tab, except on buttons, multi-line texts, grids and plain line edits. A
        // DBEdit does move on, although it passes the QLineEdit test. No branch hands Enter to
        // QDialog, which would press the default button.
        if (qobject_cast<QPushButton *>(foco) || qobject_cast<QTextEdit *>(foco) ||
            qobject_cast<platform::ui::DBGrid *>(foco) ||
            (qobject_cast<QLineEdit *>(foco) && !qobject_cast<platform::ui::DBEdit *>(foco)))
            return;
        focusNextChild();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool TFormNFCompra::eventFilter(QObject *objeto, QEvent *evento)
{
    // Null when the object is not a widget, hence the tests of w further down.
    auto *w = qobject_cast<QWidget *>(objeto);
    // Remembers whether the mouse is over the section's button; the click test below reads it.
    if (w && w == PanelDadosAdicionais->botao &&
        (evento->type() == QEvent::Enter || evento->type() == QEvent::Leave))
        adicionais->bBtn_Adicionais = evento->type() == QEvent::Enter;
    // a click on the additional data's section or title enters it (not on its button with the focus inside)
    if (evento->type() == QEvent::MouseButtonPress && w &&
        (w == PanelDadosAdicionais || w == PanelDadosAdicionais->rotulo ||
         w == PanelDadosAdicionais->corpo)) {
        QWidget *foco = QApplication::focusWidget();
        if (!(adicionais->bBtn_Adicionais && foco && PanelDadosAdicionais->isAncestorOf(foco)))
            EntraNaSecao(PanelDadosAdicionais, w);
        return false;
    }
    // These filters come before the general focus handling. If one of them returns true, the steps
    // below, including the section change, do not run for this event.
    if (datas->Filtra(objeto, evento) || totais->FiltraPaineis(objeto, evento) ||
        FiltraSecoesRodape(objeto, evento))
        return true;
    if (evento->type() == QEvent::FocusIn && w && isAncestorOf(w)) {
        // The last argument tells EntraNaSecao whether the focus came by Tab or Shift+Tab rather
        // than by a click or by code.
        const Qt::FocusReason razao = static_cast<QFocusEvent *>(evento)->reason();
        EntraNaSecao(SecaoDe(w), w, razao == Qt::TabFocusReason || razao == Qt::BacktabFocusReason);
        if (natureza->PanelNatOperacao->isAncestorOf(w) || datas->pnlProdutorRural->isAncestorOf(w))
            DestacaSecao(PanelEmitente);
        datas->Entra(w);
        if (w == fornecedor->EditFornecedor || fornecedor->PanelFornecedor->isAncestorOf(w))
            DestacaSecao(PanelDestinatario);
        // False lets the widget still receive its own focus event.
        return false;
    }
    if (evento->type() == QEvent::FocusOut && w && isAncestorOf(w)) {
        // Qt has already moved the focus when FocusOut is delivered, so this is the widget being
        // entered, or null.
        QWidget *novo = QApplication::focusWidget();
        // True when the focus leaves the panel as a whole. A step between two fields of the same
        // panel gives false, because the new widget is inside it too.
        auto saiu = [&](QWidget *painel) {
            return painel->isAncestorOf(w) && !(novo && painel->isAncestorOf(novo));
        };
        // With no new widget, or one in another window such as a message box, the exit steps are
        // skipped: the user has not moved on within the form.
        if (novo && novo->window() == this) {
            // Going from the supplier panel to DBGridFornecedor does not count as leaving it.
            if (saiu(fornecedor->PanelFornecedor) && !(novo == fornecedor->DBGridFornecedor))
                fornecedor->PanelFornecedorExit();
            // once per exit: a focus step inside it reports the same exit again
            if (saiu(natureza->PanelNatOperacao))
                natureza->SaiDoPainel();
            datas->Sai(w);
            numero->Sai(w, novo, saiu(numero->PanelNumero));
        }
        return false;
    }
    if (evento->type() != QEvent::KeyPress)
        return false;
    auto *tecla = static_cast<QKeyEvent *>(evento);
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    // the buyer: Enter goes on to the access key, Tab back to the supplier
    if (objeto == dblComprador && tecla->modifiers() == Qt::NoModifier &&
        (enter || tecla->key() == Qt::Key_Tab)) {
        if (enter)
            datas->C4DBEditNFE_ORIGEM->setFocus(Qt::TabFocusReason);
        else
            fornecedor->EditFornecedor->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (natureza->FiltraTecla(objeto, tecla))
        return true;
    if (itens->FiltraTecla(objeto, tecla))
        return true;
    if (fornecedor->FiltraTecla(objeto, tecla))
        return true;
    if (datas->FiltraTecla(objeto, tecla))
        return true;
    if (numero->FiltraTecla(objeto, tecla))
        return true;
    return false;
}

// The focus and key steps of the transport, totals and billing sections; entering the totals or the
// billing section from outside runs its enter step; entering the items offers "Produtos para revenda" to a
// company supplier.
bool TFormNFCompra::FiltraSecoesRodape(QObject *objeto, QEvent *evento)
{
    auto *w = qobject_cast<QWidget *>(objeto);
    if (!w || w->window() != this || !isAncestorOf(w))
        return false;
    if (evento->type() == QEvent::FocusIn) {
        TSecaoNFCompra *secao = SecaoDe(w);
        // m_secaoFoco is updated before the enter steps run, so a step that moves the focus within
        // the same section is not taken for a new entry.
        const bool entrou = secao != m_secaoFoco;
        m_secaoFoco = secao;
        if (entrou && secao == PanelCalculoImp)
            totais->bCalcExit_pnlCalculoImp = false;
        if (entrou && secao == PanelFatura)
            fatura->PanelFaturaEnter();
        if (entrou && secao == PanelDadosProdutos)
            itens->EntraItens();
    }
    // The transport section's answer is final, whereas totals and billing fall through to the end
    // when they do not consume the event.
    if (PanelDadosTransportadora->isAncestorOf(w))
        return transporte->Filtra(w, evento);
    if (PanelCalculoImp->isAncestorOf(w) && totais->Filtra(w, evento))
        return true;
    if (PanelFatura->isAncestorOf(w) && fatura->Filtra(w, evento))
        return true;
    return false;
}

} // namespace tavil::backoffice::purchase_form

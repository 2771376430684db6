// The sale invoice window's keys and closing: the shortcuts, printing and closing.
#include "backoffice/documents/sale/ui/form_nfvenda_apoio.h"

namespace tavil::backoffice::sale {

// --- finishing and closing --------------------------------------------------------------------------

void TFormNFVenda::BitBtnImprimirClick()
{
    if (aoFinalizar)
        aoFinalizar(*this);
}

void TFormNFVenda::FechaSemPergunta()
{
    m_fechandoSemPergunta = true;
    close();
}

bool TFormNFVenda::ConfirmaFechamento()
{
    return m_fechandoSemPergunta || dados.cdsNFV_Item.isEmpty() ||
           shared::CaixaMensagem(
               QStringLiteral("Ao fechar a nota as alterações serão perdidas.\r\rDeseja fechar?\rClique "
                              "em Não para retornar."),
               QStringLiteral("Confirmação"),
               platform::MbYesNo | platform::MbIconQuestion | platform::MbDefButton2) == platform::AnswerYes;
}

void TFormNFVenda::closeEvent(QCloseEvent *event)
{
    if (!ConfirmaFechamento()) {
        event->ignore();
        return;
    }
    dados.estado.bshowing = true;
    referencias->Esquece();
    event->accept();
    QDialog::closeEvent(event);
}

void TFormNFVenda::reject()
{
    // Esc and the title bar go through the closing question
    if (!ConfirmaFechamento())
        return;
    m_fechandoSemPergunta = true;
    dados.estado.bshowing = true;
    referencias->Esquece();
    QDialog::reject();
}

void TFormNFVenda::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F1:
        shared::AbreAjuda(QStringLiteral("vendas.htm"));
        return;
    case Qt::Key_F3:
        destinatario->EditClienteKeyPress(999);
        return;
    case Qt::Key_F5:
        if (!transporte->dblTransportadora->hasFocus())
            shared::IniciaConsultaPreco(shared::LeConfiguracaoInstalacao(QStringLiteral("PROGRAMAS"),
                                                                        QStringLiteral("CONSULTA_PRECO")));
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter moves on like Tab in the editors; buttons, grids and the search edits keep their own
        if (qobject_cast<QLineEdit *>(focusWidget()) || qobject_cast<QComboBox *>(focusWidget()) ||
            qobject_cast<QCheckBox *>(focusWidget())) {
            focusNextChild();
            return;
        }
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

} // namespace tavil::backoffice::sale

/*
 * Lays two plain text editors side by side and keeps them in step with the invoice header, in both
 * directions. Each change of text goes straight to INF_COMP_FIXA or INF_COMP_EDIT through the
 * window's GravaCampo, and MostraAdicionais brings the header's values back into the editors.
 */
#include "backoffice/documents/sale/ui/secao_adicionais_nfvenda.h"

#include "backoffice/documents/sale/ui/form_nfvenda_apoio.h"

namespace tavil::backoffice::sale {

TSecaoAdicionaisNFVenda::TSecaoAdicionaisNFVenda(TFormNFVenda &janela, QWidget *corpo)
    : QObject(&janela), m_janela(janela)
{
    auto *linha = new QHBoxLayout(corpo);
    linha->setContentsMargins(0, 0, 0, 0);
    dbredtINF_COMP_FIXA = new QPlainTextEdit(corpo);
    dbredtINF_COMP_FIXA->setObjectName(QStringLiteral("dbredtINF_COMP_FIXA"));
    dbredtINF_COMP_EDIT = new QPlainTextEdit(corpo);
    dbredtINF_COMP_EDIT->setObjectName(QStringLiteral("dbredtINF_COMP_EDIT"));
    for (QPlainTextEdit *e : {dbredtINF_COMP_FIXA, dbredtINF_COMP_EDIT}) {
        e->setToolTip(QStringLiteral("Atenção!\nTAB para sair do campo"));
        // Without this a QPlainTextEdit would take Tab as a character of the text and the keyboard
        // could not leave the field.
        e->setTabChangesFocus(true);
        e->setFixedHeight(70);
        linha->addWidget(e);
    }
    // The fixed information is the nature's and the tax rules': shown, not typed; the keyboard goes on to
    // the editable text.
    dbredtINF_COMP_FIXA->setReadOnly(true);
    dbredtINF_COMP_FIXA->setFocusPolicy(Qt::ClickFocus);
    connect(dbredtINF_COMP_FIXA, &QPlainTextEdit::textChanged, this,
            [this] { m_janela.GravaCampo("INF_COMP_FIXA", dbredtINF_COMP_FIXA->toPlainText()); });
    connect(dbredtINF_COMP_EDIT, &QPlainTextEdit::textChanged, this,
            [this] { m_janela.GravaCampo("INF_COMP_EDIT", dbredtINF_COMP_EDIT->toPlainText()); });
}

// The comparison matters because setPlainText moves the cursor to the start, drops the undo
// history and emits textChanged, which would write the same text to the header again.
void TSecaoAdicionaisNFVenda::MostraAdicionais()
{
    if (dbredtINF_COMP_FIXA->toPlainText() != m_janela.Campo("INF_COMP_FIXA").toString())
        dbredtINF_COMP_FIXA->setPlainText(m_janela.Campo("INF_COMP_FIXA").toString());
    if (dbredtINF_COMP_EDIT->toPlainText() != m_janela.Campo("INF_COMP_EDIT").toString())
        dbredtINF_COMP_EDIT->setPlainText(m_janela.Campo("INF_COMP_EDIT").toString());
}

} // namespace tavil::backoffice::sale

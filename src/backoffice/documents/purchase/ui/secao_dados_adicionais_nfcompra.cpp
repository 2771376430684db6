/*
 * Connects two text editors to the purchase header: one displays INF_COMP_FIXA, the other shows
 * INF_COMP_EDIT and writes it back on each change. A shared flag suspends that write-back while
 * the code itself fills or clears the editors. Showing a header therefore does not count as
 * editing it.
 */
#include "backoffice/documents/purchase/ui/secao_dados_adicionais_nfcompra.h"

#include "backoffice/documents/purchase/ui/form_nfcompra_apoio.h"

namespace tavil::backoffice::purchase_form {

using namespace tela;

TSecaoDadosAdicionaisNFCompra::TSecaoDadosAdicionaisNFCompra(const TContextoParteNFCompra &contexto,
                                                             QWidget *c)
    : TParteNFCompra(contexto)
{
    c->resize(kLargura - 4, kAberta - 20);
    auto *fixa = dbredtINF_COMP_FIXA = new QTextEdit(c);
    fixa->setObjectName(QStringLiteral("dbredtINF_COMP_FIXA"));
    fixa->setReadOnly(true);
    fixa->setGeometry(4, 2, 380, 100);
    fixa->setToolTip(QStringLiteral("Atenção!\nTAB para sair do campo"));
    auto *edita = dbredtINF_COMP_EDIT = new QTextEdit(c);
    edita->setObjectName(QStringLiteral("dbredtINF_COMP_EDIT"));
    edita->setGeometry(390, 2, 385, 100);
    edita->setTabChangesFocus(true);
    edita->setToolTip(QStringLiteral("Atenção!\nTAB para sair do campo"));
    fixa->setTabChangesFocus(true);
    // the editable text is the header's INF_COMP_EDIT (up to 2500 characters)
    connect(edita, &QTextEdit::textChanged, this, [this, edita] {
        if (m_carregandoTexto)
            return;
        QString t = edita->toPlainText();
        if (t.size() > 2500) {
            t.truncate(2500);
            // Keeps setPlainText from re-entering this handler. The blocker ends with this block,
            // so the write below happens once, with the cut text: 2600 characters typed, 2500
            // stored.
            const QSignalBlocker bloqueio(edita);
            edita->setPlainText(t);
            edita->moveCursor(QTextCursor::End);
        }
        m_dados.GravaCampoCabecalho("INF_COMP_EDIT", t);
    });
}

// The header's additional data in the two editors.
void TSecaoDadosAdicionaisNFCompra::MostraDadosAdicionais()
{
    m_carregandoTexto = true;
    dbredtINF_COMP_FIXA->setPlainText(m_dados.CampoCabecalho("INF_COMP_FIXA"));
    dbredtINF_COMP_EDIT->setPlainText(m_dados.CampoCabecalho("INF_COMP_EDIT"));
    m_carregandoTexto = false;
}

void TSecaoDadosAdicionaisNFCompra::LimpaDadosAdicionaisEditaveis()
{
    m_carregandoTexto = true;
    dbredtINF_COMP_EDIT->clear();
    m_carregandoTexto = false;
    // Written explicitly because the flag has kept the handler from storing the cleared text.
    m_dados.GravaCampoCabecalho("INF_COMP_EDIT", QString());
}

void TSecaoDadosAdicionaisNFCompra::FocaDadosAdicionaisSobMouse()
{
    // Mapped into the editors' common parent so that it compares with x(). The gap between them
    // counts as the fixed side: 387 is less than 390.
    const QPoint p = dbredtINF_COMP_EDIT->parentWidget()->mapFromGlobal(m_janela.posicaoMouse());
    QTextEdit *alvo = p.x() < dbredtINF_COMP_EDIT->x() ? dbredtINF_COMP_FIXA : dbredtINF_COMP_EDIT;
    if (!alvo->hasFocus())
        alvo->setFocus();
}

} // namespace tavil::backoffice::purchase_form

/*
 * Lays a numeric edit over the sale screen's quantity label and reports the typed value when the
 * edit is left. Mostra places, fills and focuses it; from then on eventFilter drives it. An
 * accepted Enter moves the focus to EditComando, and the FocusOut this causes reaches sai(), which
 * hides the edit and passes the value to the callback.
 */
#include "pos/sale/ui/entry/quantity_edit.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "platform/ui/kv_num_edit.h"
#include "pos/sale/ui/main_screen.h"

namespace tavil::pos {

TEdicaoQuantidade::TEdicaoQuantidade(TFormPrincipal &tela, int casas,
                                     std::function<bool(const QString &)> valida,
                                     std::function<void(platform::Currency)> sai)
    : QObject(&tela), m_tela(tela), m_valida(std::move(valida)), m_sai(std::move(sai))
{
    QWidget *pai = tela.LabelQtdValor->parentWidget();
    KvDBQuantidade = new platform::ui::TKvNumEdit(pai);
    KvDBQuantidade->setObjectName(QStringLiteral("KvDBQuantidade"));
    KvDBQuantidade->setDecimals(casas);
    KvDBQuantidade->setFont(tela.LabelQtdValor->font());
    KvDBQuantidade->hide();
    KvDBQuantidade->installEventFilter(this);
}

void TEdicaoQuantidade::Mostra(platform::Currency valor)
{
    KvDBQuantidade->setGeometry(m_tela.LabelQtdValor->geometry());
    KvDBQuantidade->setNumericValue(valor.toDouble());
    KvDBQuantidade->show();
    KvDBQuantidade->raise();
    KvDBQuantidade->setFocus();
    KvDBQuantidade->selectAll();
}

bool TEdicaoQuantidade::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto != KvDBQuantidade)
        return QObject::eventFilter(objeto, evento);
    if (evento->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(evento)->key();
        if (k == Qt::Key_Minus)
            return true;
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // With no check set, any text is accepted. A refused text keeps the edit open and
            // selected, so the next key replaces it.
            if (!m_valida || m_valida(KvDBQuantidade->text())) {
                // A disabled EditComando takes no focus, so no FocusOut would come; the visibility
                // test then does the leaving.
                m_tela.EditComando->setFocus();
                // Offscreen or without a window system the focus may not move: leave all the same.
                if (KvDBQuantidade->isVisible())
                    sai();
            } else {
                KvDBQuantidade->setFocus();
                KvDBQuantidade->selectAll();
            }
            return true;
        }
    } else if (evento->type() == QEvent::FocusOut && KvDBQuantidade->isVisible()) {
        sai();
    }
    return QObject::eventFilter(objeto, evento);
}

void TEdicaoQuantidade::sai()
{
    if (m_saindo)
        return;
    // Hiding the edit and moving the focus can raise another FocusOut before this call ends. The
    // flag turns that nested call away, so m_sai runs once per leaving.
    m_saindo = true;
    const platform::Currency valor =
        platform::Currency::fromDouble(KvDBQuantidade->NumericValue(), platform::RoundingMode::HalfAwayFromZero);
    KvDBQuantidade->hide();
    m_tela.EditComando->setEnabled(true);
    m_tela.EditComando->setFocus();
    if (m_sai)
        m_sai(valor);
    m_saindo = false;
}

} // namespace tavil::pos

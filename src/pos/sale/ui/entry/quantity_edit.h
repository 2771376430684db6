#pragma once

#include <functional>

#include <QObject>

#include "platform/core/currency.h"

namespace tavil::platform::ui {
class TKvNumEdit;
}

// The quantity edit of the sale screen (KvDBQuantidade), shown over the quantity when the station asks
// the quantity of each item: the minus key is swallowed, Enter checks the typed quantity and goes back to
// the command line, and leaving the edit builds the item with the quantity.
namespace tavil::pos {

class TFormPrincipal;

class TEdicaoQuantidade : public QObject
{
public:
    // `valida` checks the typed text (ValidaQuantidadeDigitada); `sai` builds the item with the quantity.
    TEdicaoQuantidade(TFormPrincipal &tela, int casas, std::function<bool(const QString &)> valida,
                      std::function<void(platform::Currency)> sai);

    // Shows the edit with the value, focused and selected.
    void Mostra(platform::Currency valor);
    platform::ui::TKvNumEdit *KvDBQuantidade = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void sai();

    TFormPrincipal &m_tela;
    std::function<bool(const QString &)> m_valida;
    std::function<void(platform::Currency)> m_sai;
    bool m_saindo = false;
};

} // namespace tavil::pos

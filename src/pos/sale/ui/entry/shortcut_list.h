#pragma once

#include <functional>

#include <QWidget>

class QPlainTextEdit;

// The list of the sale screen's shortcut keys (F1): ESC closes it, F1 opens the point of sale's help page,
// any other key closes it and goes on to the sale screen's keys.
namespace tavil::pos {

inline constexpr const char *kAtalhoComposicao = "Shift + C - Montar composição (próximo item lançado)";
inline constexpr const char *kAtalhoTabelaPreco = "Alt + P - Informar/Alterar Tabela de Preços";

class TfmAtalhos : public QWidget
{
public:
    explicit TfmAtalhos(QWidget *parent = nullptr);

    // Read on every showing: the composition line only with automatic composition.
    bool bComposicao_Auto = false;
    // The key passed on to the sale screen.
    std::function<void(QKeyEvent *)> repassaTecla;
    // Opens the help page (default: the point of sale's page of the HTML help).
    std::function<void()> abreAjuda;

    QPlainTextEdit *Memo1 = nullptr;
    QStringList linhas() const;

protected:
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};

} // namespace tavil::pos

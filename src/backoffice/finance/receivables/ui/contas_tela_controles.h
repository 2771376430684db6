#pragma once

#include <QString>

class QFrame;
class QLineEdit;
class QPushButton;
class QWidget;

// The named controls the screens of "Recebimento de contas" and "Pagamento de contas" are built from.
namespace tavil::backoffice {

// A line edit of a fixed width.
QLineEdit *CampoTelaContas(QWidget *pai, const char *nome, int largura = 90);

// A button that is not a default button (Enter stays with the focused control).
QPushButton *BotaoTelaContas(QWidget *pai, const char *nome, const QString &texto);

// A framed panel.
QFrame *PainelTelaContas(QWidget *pai, const char *nome);

} // namespace tavil::backoffice

#pragma once

#include <QObject>
#include <QWidget>

class QLabel;

// The shield laid over the program while a TEF transaction runs: a full-screen, nearly transparent,
// disabled, application-modal window, so clicks on the program are swallowed. One per program.
namespace tavil::shared::tef {

class TFormEfeito : public QWidget
{
    Q_OBJECT
public:
    // Creates the program's shield when missing and shows it over the whole screen; when already visible
    // only processes pending events.
    static void MostrarEfeito();
    static void EsconderEfeito();
    static TFormEfeito *Instancia(); // null before the first MostrarEfeito

    QLabel *lbTitulo = nullptr;

private:
    explicit TFormEfeito(QWidget *parent = nullptr);
};

// The input grab of the program's own windows: while on, keys and clicks reach no window of the program
// (the windows of the TEF client, another program, are not touched). The TEF form turns it off whenever the
// client or a dialog needs the operator.
class TBloqueioEntradaTEF : public QObject
{
    Q_OBJECT
public:
    static void Bloqueia(bool bloquear);
    static bool Bloqueado();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    using QObject::QObject;
};

class TFscTEFD;

// Connects a TEF component's input block and focus restoring to this program's windows: blocking shows
// the shield and turns the grab on, unblocking takes both away; the focus goes back to the active window.
void LigaBloqueioTEFD(TFscTEFD &tef);

} // namespace tavil::shared::tef

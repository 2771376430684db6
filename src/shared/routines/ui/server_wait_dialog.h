#pragma once

#include <chrono>

#include <QDialog>

class QLabel;
class QPushButton;
class QEventLoop;

namespace tavil::shared {

// The notice of a database server out of reach while the reconnect keeps trying: what was tried and what
// to check, that the work in progress is kept, and "Encerrar o programa", which ends the tries. The
// program's windows stay as they were behind it, their work held by the reconnect, and take no input
// meanwhile.
class TFormEsperaServidor : public QDialog
{
public:
    explicit TFormEsperaServidor(QWidget *parent = nullptr);

    // Shows `aviso` and waits `pausa` with the events going on: false once "Encerrar o programa" was chosen.
    bool Espera(const QString &aviso, std::chrono::milliseconds pausa);

    QLabel *LabelAviso = nullptr;
    QPushButton *ButtonEncerrar = nullptr;

protected:
    void reject() override; // Esc and the title bar's close keep trying: only the button ends

private:
    bool m_encerrar = false;
    QEventLoop *m_laco = nullptr;
};

// Makes the notice the routines' wait between reconnect tries (setEsperaReconexao) on the main thread;
// other threads wait the pause without it. Called once at start-up, after the QApplication exists.
void InstalaEsperaReconexao();

} // namespace tavil::shared

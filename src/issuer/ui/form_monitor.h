#pragma once

#include <functional>
#include <memory>

#include <QDialog>

#include "issuer/actions/processamento_nfe.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::issuer {

// A timer the monitor runs on: the window's cycle timer and its one-second countdown. Tests install one
// they fire by hand (DefineFabricaTemporizador) and read the intervals it was started with.
class TTemporizador
{
public:
    virtual ~TTemporizador() = default;
    virtual void Inicia(int ms) = 0;
    virtual void Para() = 0;
    virtual bool Ativo() const = 0;
    std::function<void()> Disparo;
};
using FabricaTemporizador = std::function<std::unique_ptr<TTemporizador>(QObject *dono)>;
// Answers the previous factory; an empty one restores the QTimer-based one.
FabricaTemporizador DefineFabricaTemporizador(FabricaTemporizador fabrica);

// "Monitor de NFe": while ticked, every interval the pending selection of the current environment is read
// and the rows F11 would issue are issued on the worker (its own connection), silently: the information
// messages go to the log, a document another station holds is skipped there and taken again by a later
// cycle. Cycles never overlap: the timer is stopped while one works.
class TFormMonitor : public QDialog
{
    Q_OBJECT
public:
    TFormMonitor(platform::db::Connection &conexao, QString ambiente, QString pastaXml,
                 QWidget *parent = nullptr);
    ~TFormMonitor() override;

    QLineEdit *edtIntervalo;
    QCheckBox *chkMonitorar;
    QLabel *lblStatus, *lblNFeAtual, *lblTempo;
    QPlainTextEdit *memLog;
    QPushButton *bbtCancelar;

    TProcessamentoNFe &Processamento() { return *m_processamento; }
    TTemporizador &Timer1() { return *m_timer; }
    TTemporizador &Contagem() { return *m_contagem; }
    // Called when the window closes (the main window reloads its pending selection).
    std::function<void()> AoFechar;
    // Called as each cycle starts (the main window reloads its pending selection, so that it lists what the
    // cycle takes).
    std::function<void()> AoCiclo;

    void bbtProcClick();
    void Timer1Timer();
    // True while a cycle works.
    bool EmCiclo() const { return m_emCiclo; }

public:
    // "&Cancelar" and Esc: with a run going, it is stopped after the document in progress and the window
    // closes then.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *ev) override;

private:
    void para();
    void fimCiclo();
    void mostraAtual(int numero);
    void registra(const QString &texto);

    platform::db::Connection &m_conexao;
    QString m_ambiente;
    std::unique_ptr<TProcessamentoNFe> m_processamento;
    std::unique_ptr<TTemporizador> m_timer, m_contagem;
    int m_restante = 0;
    bool m_emCiclo = false;
    bool m_fechar = false;
};

} // namespace tavil::issuer

#pragma once

#include <functional>

#include <QDialog>
#include <QList>
#include <QWidget>

#include "shared/routines/messaging/messenger_queue.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTimer;

namespace tavil::platform::db {
class Connection;
}

// The messenger's settings frame (inside the settings window's group "Configurações WhatsApp") and the
// history of the queued WhatsApp messages.
namespace tavil::shared {

// Stores each change at once: the attachments' folder, the automatic sending switch and, two seconds after
// the last key release, the default sender number.
class TframeConfigMessenger : public QWidget
{
public:
    TframeConfigMessenger(platform::db::Connection &conexao, QWidget *parent = nullptr);
    QLineEdit *edtDiretorio = nullptr;
    QPushButton *btnLocalizarDiretorio = nullptr;
    QPushButton *btnLimparDiretorio = nullptr;
    QCheckBox *chkUtilizaEnvioAutomatico = nullptr;
    QLineEdit *edtNumeroPadrao = nullptr;
    QTimer *tmrGrava = nullptr; // 2,000 ms; tests fire it through tmrGravaTimer()
    // The folder picker (QFileDialog by default); an empty answer changes nothing.
    std::function<QString(QWidget *)> EscolheDiretorio;

    void btnLocalizarDiretorioClick();
    void btnLimparDiretorioClick();
    void tmrGravaTimer();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    platform::db::Connection &m_conexao;
};

// "Histórico de Mensagens WhatsApp".
class TformHistoricoMensagens : public QDialog
{
public:
    TformHistoricoMensagens(platform::db::Connection &conexao, QWidget *parent = nullptr);
    QDateEdit *dtpInicial = nullptr;
    QDateEdit *dtpFinal = nullptr;
    QComboBox *cbxStatus = nullptr;
    QLineEdit *edtNumeroOrigem = nullptr;
    QLineEdit *edtNumeroDestino = nullptr;
    QLineEdit *edtMensagem = nullptr;
    QPushButton *btnFiltrar = nullptr;
    QTableWidget *grdMensagens = nullptr;
    QPlainTextEdit *memMensagem = nullptr;
    QPlainTextEdit *memErro = nullptr;
    QComboBox *cbxAlterarStatus = nullptr;
    QPushButton *btnGravar = nullptr;
    QLabel *StatusBar = nullptr;

    void btnFiltrarClick();
    void btnGravarClick();
    const QList<TLinhaHistorico> &Linhas() const { return m_linhas; }

private:
    void mostraAtual();
    platform::db::Connection &m_conexao;
    QList<TLinhaHistorico> m_linhas;
};

// The history in the form registry ("TformHistoricoMensagens").
void InstalaHistoricoMensagens();

} // namespace tavil::shared

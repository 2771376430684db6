#pragma once

#include <functional>

#include "pos/sat/ui/form_sat_dialogo.h"

class QPlainTextEdit;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos::sat {

// The SAT device's log: extracted into the memo and saved to a text file under the program folder's "sat".
class TfrmSatExtrairLogs : public TFormSatDialogo
{
public:
    explicit TfrmSatExtrairLogs(int iNumCaixa, platform::db::Connection *pConnection = nullptr,
                                QWidget *parent = nullptr);

    QPlainTextEdit *mmLog = nullptr;
    QPushButton *btnExtrairLogs = nullptr;
    QPushButton *btnSalvarLog = nullptr;

    // The save chooser (folder, suggested file name) -> chosen path, empty when cancelled; a file dialog
    // unless replaced.
    std::function<QString(const QString &pasta, const QString &nome)> EscolheArquivo;
    // The folder and default name the chooser is given.
    static QString PastaLogs();
    QString NomeSugerido() const;

private:
    void btnExtrairLogsClick();
    void btnSalvarLogClick();

    int m_caixa = 0;
    platform::db::Connection *m_conexao = nullptr;
};

} // namespace tavil::pos::sat

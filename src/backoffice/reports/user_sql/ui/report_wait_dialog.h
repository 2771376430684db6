#pragma once

#include <QDialog>

#include "backoffice/browse/report_statement.h"

class QLabel;
class QPushButton;

namespace tavil::backoffice {

// The wait box of a report's run: the guarded runner works on a thread of its own (its own attachment)
// while this box shows "Cancelar", which stops the statement. The box closes when the run ends.
class TFormAguardeRelatorio : public QDialog
{
public:
    explicit TFormAguardeRelatorio(QWidget *parent = nullptr);

    QLabel *lblMensagem = nullptr;
    QPushButton *btnCancelar = nullptr;

    // Runs the statement, showing the box meanwhile. The number of rows; raises ERelatorioRecusado.
    static int Executa(QWidget *dono, const platform::db::ConnectionParams &parametros, const QString &sql,
                       const shared::ParametrosFiltro &datas);

protected:
    void reject() override; // Esc and the close button cancel as "Cancelar" does
    void closeEvent(QCloseEvent *event) override;

private:
    TExecucaoRelatorio *m_execucao = nullptr;
    bool m_terminou = false;
    void cancela();
};

} // namespace tavil::backoffice

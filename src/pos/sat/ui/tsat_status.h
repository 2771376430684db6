#pragma once

#include <memory>

#include "pos/sat/ui/form_sat_dialogo.h"

class QTabWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos::sat {

class TSat;
struct TSatStatusOperacional;

// The SAT device's operating status in three pages ("Informações", "Comunicação", "Transmissão"), asked
// of the device when the dialog is shown.
class TfrmSatStatusOperacional : public TFormSatDialogo
{
public:
    explicit TfrmSatStatusOperacional(int iNumCaixa, platform::db::Connection *pConnection = nullptr,
                                      QWidget *parent = nullptr);
    ~TfrmSatStatusOperacional() override;

    QTabWidget *pgcStatus = nullptr;
    // The value label of a field (by its objectName, "lbNSerie" ...).
    QLabel *Valor(const QString &nome) const;
    std::unique_ptr<TSat> aSat;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void Carrega();
    void LimpaCamposStatus();
    void PreencheStatus(const TSatStatusOperacional &s);

    int m_caixa = 0;
    platform::db::Connection *m_conexao = nullptr;
    bool m_carregado = false;
};

} // namespace tavil::pos::sat

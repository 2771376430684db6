#pragma once

#include <QWidget>

class QLabel;

namespace tavil::fiscal {

// The borderless window that follows the NF-e component's status while a web-service call blocks: a
// black panel with a heading and the status text, green in production and red in homologation.
class TfrmStatus : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmStatus(QWidget *parent = nullptr);

    QLabel *lblStatus = nullptr;
    QLabel *lblTitulo = nullptr;

    // Colours of the environment: production (NFE-AMBIENTE "1") green, any other value red.
    void AplicaAmbiente(bool producao);

protected:
    void showEvent(QShowEvent *event) override;
};

// Installs the status window as the progress display of every NF-e component configured by
// ConfiguraComponenteNFe: created on first use, reused until the program ends, hidden on stIdle.
void InstalaStatusNFe();

} // namespace tavil::fiscal

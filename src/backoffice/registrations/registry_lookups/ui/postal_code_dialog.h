#pragma once

#include <memory>

#include <QDialog>

#include "backoffice/registrations/registry_lookups/postal_code_lookup.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace tavil::fiscal {
class TFscCEP;
}

namespace tavil::backoffice {

// "Pesquisa de endereço através do CEP": the addresses of a postal code through the postal-code component
// (always ViaCEP); "Utilizar" closes with OK on a row with a municipality. The caller writes edCEP, may pick
// an entry of cbxWS, runs it and reads ilinha_selecionada and that row of sgEndereco.
class TFCEP_Pesquisa : public QDialog
{
    Q_OBJECT
public:
    explicit TFCEP_Pesquisa(QWidget *parent = nullptr);
    ~TFCEP_Pesquisa() override;

    QLineEdit *edCEP;
    QPushButton *btnPesquisar, *btnUtilizar;
    QTableWidget *sgEndereco;
    QPlainTextEdit *memResposta;
    QComboBox *cbxWS;
    int ilinha_selecionada = 0;
    QString arquivoConfig; // the settings file (ArquivoConfigPesquisaCEP by default)
    fiscal::TFscCEP &componente() { return *m_cep; }

    void btnPesquisarClick();
    void btnUtilizarClick();
    // The cell of the selected row (0 type ... 6 IBGE code).
    QString celula(int coluna) const;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int resultado) override;

private:
    std::unique_ptr<fiscal::TFscCEP> m_cep;
    TConfigPesquisaCEP m_config;
    bool m_mostrado = false;
};

} // namespace tavil::backoffice

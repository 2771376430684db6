#pragma once

#include <map>
#include <utility>

#include <QObject>

#include "backoffice/registrations/products/product_record.h"

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice {

class TAbaCadastroProduto;

// The fiscal codes of the product form's first tab, rows of its form: the goods' origin (the first digit of
// the CST NFe), CST CF-e (checked on leaving, with the base warning against the CF-e rate), CSOSN NFe and
// CF-e (Simples Nacional only), CST IPI, IPI as a rate or an amount, CENQ, "% MVA:" with the MVA per state,
// the reference unit, and a service's own fields (LST, IBPT, CNAE, CST and, with the rental module's
// parameter,
// "*Custo:").
class TCamposFiscaisProduto : public QObject
{
public:
    TCamposFiscaisProduto(TAbaCadastroProduto &pagina, QFormLayout *f);

    QComboBox *dblOrigem = nullptr, *dblCSTCFe = nullptr, *dblCSOSN = nullptr, *dblCSOSNCFe = nullptr,
              *DBComboBoxCST_IPI = nullptr, *dblCodLST = nullptr;
    // IPI: the mode ("Percentual (%)" / "Valor (R$)"), its value and the legal framework code (CENQ).
    QComboBox *cbIPI = nullptr, *dblCENQ = nullptr;
    QLineEdit *KvDBEditIPI = nullptr;
    QLabel *lblIPI = nullptr;
    QLineEdit *KvDBEditMVA = nullptr, *KvDBEditCodNBS = nullptr, *KvDBEditCNAE = nullptr,
              *KvDBEditCSTServico = nullptr;
    // A service's "*Custo:" (with the parameter of the rental module only).
    QLineEdit *KvDBEditCustoServico = nullptr;
    QLabel *lblCustoServico = nullptr;
    QWidget *pnlServico = nullptr;

    void mostra();
    void le();
    // The service's rows for a service, the goods' cost and MVA otherwise.
    void ajusta(bool servico);
    // The reference quantity and unit of each stored identifier as loaded (the reference-unit dialog's Cancel
    // puts them back), kept after each load and save.
    void guardaReferenciaCarregada();

    void cbIPIChange();
    void dblCSTCFeExit();
    void spbMVAClick();
    void BitBtn2Click();

private:
    TAbaCadastroProduto &m_pagina;
    platform::db::Connection &m_conexao;
    TCadastroProduto &m_cadastro;
    const TParametrosProduto &m_parametros;
    QPushButton *spbMVA = nullptr;
    int m_linhaMva = -1;
    std::map<int, std::pair<Currency, QString>> m_referenciaCarregada;
};

} // namespace tavil::backoffice

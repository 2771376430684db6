#pragma once

#include <QList>
#include <QVariantList>

#include "shared/routines/reports/ui/rel_padrao_fast.h"

class QCheckBox;
class QLabel;
class QRadioButton;

// The report forms of the product tax data tools on the report base.
namespace tavil::backoffice {

// "Relatórios Cadastro Inteligente": the products by their state at the tax-rule service.
class TformRelIMendes : public shared::TformRelPadraoFast
{
    Q_OBJECT
public:
    explicit TformRelIMendes(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);
    QCheckBox *chbxConsultado, *chbxPendente, *chbxAlterado, *chbxNaoConsultado, *chbxNaoConsultar;
    void CarregaConsultas() override;
};

// "Conferência de NCM/NBS - IBPT": the products the products browse lists (identificadores, in its order)
// beside the IBPT rates of their NCM or NBS.
class TformRelConfereNCMIBPT : public shared::TformRelPadraoFast
{
    Q_OBJECT
    Q_PROPERTY(QVariantList identificadores READ identificadoresVariant WRITE setIdentificadoresVariant)
public:
    explicit TformRelConfereNCMIBPT(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);
    QList<int> identificadores;
    QRadioButton *rbTodos, *rbNaoEncontrados;
    void FormShow() override;
    void CarregaConsultas() override;

    QVariantList identificadoresVariant() const;
    void setIdentificadoresVariant(const QVariantList &lista);
};

} // namespace tavil::backoffice

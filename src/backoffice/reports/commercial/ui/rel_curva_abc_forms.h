#pragma once

#include <QVariantList>

#include "backoffice/reports/commercial/abc_curves.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QCheckBox;

namespace tavil::backoffice {

// The ABC curve forms opened from a browse window: the browse hands the listed ids as `identificadores` and
// its filter text as `filtrosRelatorio` ("Considerar filtros" ranks only the listed records; a browse without
// a filter ranks the whole period). The period opens on the last 30 days.
class TformRelCurvaABCBase : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
    Q_PROPERTY(QVariantList identificadores MEMBER m_identificadores)
    Q_PROPERTY(QString filtrosRelatorio MEMBER sFiltroCurva)
public:
    TformRelCurvaABCBase(QWidget *parent, platform::db::Connection *conexao, const QString &titulo);

    QCheckBox *cbConsiderarFiltros;
    QCheckBox *chbxDocGR;
    QString sFiltroCurva;

    const TCurvaABC &Curva() const { return m_curva; }
    void FormShow() override;

protected:
    TOpcoesCurvaABC Opcoes() const;
    // Shows the no-data message and aborts when the curve is empty.
    void ExigeLinhas();
    TCurvaABC m_curva;

private:
    QVariantList m_identificadores;
};

// "Curva ABC do Estoque": the products by gross profit.
class TformRelCurvaABCEstoqueFast : public TformRelCurvaABCBase
{
    Q_OBJECT
public:
    explicit TformRelCurvaABCEstoqueFast(QWidget *parent = nullptr,
                                         platform::db::Connection *conexao = nullptr);
    QCheckBox *CBfinanc;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
};

// "Curva ABC dos Clientes": the customers by gross profit.
class TformRelCurvaABCClientesFast : public TformRelCurvaABCBase
{
    Q_OBJECT
public:
    explicit TformRelCurvaABCClientesFast(QWidget *parent = nullptr,
                                          platform::db::Connection *conexao = nullptr);
    QCheckBox *cbTotal;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
};

// "Curva ABC dos Fornecedores": the suppliers by the value bought.
class TformRelCurvaABCFornecedoresFast : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
public:
    explicit TformRelCurvaABCFornecedoresFast(QWidget *parent = nullptr,
                                              platform::db::Connection *conexao = nullptr);
    QCheckBox *cbExibeTotal;
    const TCurvaABC &Curva() const { return m_curva; }
    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

private:
    TCurvaABC m_curva;
};

} // namespace tavil::backoffice

#pragma once

#include "backoffice/reports/commercial/deliveries_report.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QCheckBox;
class QRadioButton;

namespace tavil::backoffice {

// "Relatório de Entregas - <carrier>", opened from the sale-invoice browse on its current invoice
// (`sNFNumero`, `iTransportador`, `iIDNFVenda`): that invoice ("Da NF:") or the carrier's invoices of a
// period, item by item or one line per invoice ("Sintético").
class TformRelEntregasFast : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
    Q_PROPERTY(QString sNFNumero MEMBER sNFNumero)
    Q_PROPERTY(int iTransportador MEMBER iTransportador)
    Q_PROPERTY(int iIDNFVenda MEMBER iIDNFVenda)
public:
    explicit TformRelEntregasFast(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    QString sNFNumero;
    int iTransportador = 0, iIDNFVenda = 0;
    QRadioButton *rbDaNF, *rbPorPeriodo;
    QCheckBox *cbConsidDataSaida, *cbSintetico;

    TOpcoesEntregas Opcoes() const;
    const TDadosEntregas &Dados() const { return m_dados; }
    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
    void rbPorPeriodoClick();

private:
    TTransportadora m_transportadora;
    TDadosEntregas m_dados;
};

// "Romaneio de Cargas - <carrier>": what the carrier (`iTransportador`) takes in a period, per product.
class TformRelRomaneioCargasFast : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
    Q_PROPERTY(int iTransportador MEMBER iTransportador)
public:
    explicit TformRelRomaneioCargasFast(QWidget *parent = nullptr,
                                        platform::db::Connection *conexao = nullptr);

    int iTransportador = 0;
    const TDadosRomaneio &Dados() const { return m_dados; }
    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

private:
    TTransportadora m_transportadora;
    TDadosRomaneio m_dados;
};

} // namespace tavil::backoffice

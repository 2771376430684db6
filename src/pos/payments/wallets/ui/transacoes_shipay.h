#pragma once

#include <vector>

#include <QDialog>

#include "pos/payments/wallets/shipay_store.h"

class QPushButton;
class QTableWidget;

namespace tavil::pos::shipay {

// "Transações do ShiPay": the register's wallet payments (the filter labels show those of every register),
// "Consultar" asks ShiPay for the current payment's state and stores a changed one, "Cancelar" (with the
// supervisor's password) cancels its order. "Ok" and Esc close.
class TFTransacoesShiPay : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(int icaixa MEMBER icaixa)
public:
    explicit TFTransacoesShiPay(QWidget *parent = nullptr, platform::db::Connection *aconexao = nullptr);

    int icaixa = 0;

    QTableWidget *grdShiPay;
    QPushButton *btnOk;
    QPushButton *btnConsultar;
    QPushButton *btnCancelar;

    // The filter of a label: "approved", "pending", "cancelled", "refunded", "reject"; empty: every row.
    void Filtra(const QString &status);
    void Consultar();
    void Cancelar();

    static QColor CorStatus(const QString &status);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void mostra(std::vector<TPagamentoShiPay> linhas);
    void recarrega();
    const TPagamentoShiPay *atual() const;
    bool entra();

    platform::db::Connection &m_conexao;
    std::vector<TPagamentoShiPay> m_linhas;
    bool m_filtrado = false;
    QString m_filtro;
    bool m_mostrado = false;
};

} // namespace tavil::pos::shipay

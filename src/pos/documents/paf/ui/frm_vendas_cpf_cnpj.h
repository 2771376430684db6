#pragma once

#include "pos/documents/paf/vendas_cpf_cnpj.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QSpinBox;
class QPushButton;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos {

// "Vendas pelo CPF/CNPJ": asks the month, the year and optionally one CPF or CNPJ, and writes
// "VENDAS_POR_CPF_CNPJ.txt" into `pasta` (the program folder's "CFE").
class TfrmVendasCpfCnpj : public QDialog
{
public:
    TfrmVendasCpfCnpj(platform::db::Connection &conexao, const TSoftwareHousePAF &softwareHouse,
                      const QString &pasta, QWidget *parent = nullptr);

    // The moment written in the Z4 lines; now unless a test sets it.
    std::function<QDateTime()> Agora = [] { return QDateTime::currentDateTime(); };
    // The file written by the last OK.
    QString Arquivo() const { return m_arquivo; }

    QSpinBox *SpinMes = nullptr;
    QSpinBox *SpinAno = nullptr;
    QLineEdit *edtCpfCnpj = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancelar = nullptr;

    void btnOKClick();

private:
    platform::db::Connection &m_conexao;
    TSoftwareHousePAF m_softwareHouse;
    QString m_pasta;
    QString m_arquivo;
};

} // namespace tavil::pos

#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include "pos/shift/totais_fechamento.h"

namespace tavil::platform::db {
class Connection;
}

// What the closing windows read beside the amounts: the payment forms the closing screen shows and the
// closings of a day for the reprint. A failed read raises.
namespace tavil::pos {

// An active payment form of the closing (from ID_FMANFCE 3: the forms up to 9, the named ones and the NFC-e
// codes 16 to 18), classified, with its description trimmed.
struct TFormaAtivaFechamento
{
    TFormaFechamento forma{};
    QString descricao;
};

// A register movement closed that day: its key and when it was closed.
struct TFechamentoDoDia
{
    int idPdvMov = 0;
    QDateTime fechamento;
};

class TConsultasFechamento
{
public:
    explicit TConsultasFechamento(platform::db::Connection &conexao) : m_conexao(conexao) {}

    // By ID_FMANFCE.
    QList<TFormaAtivaFechamento> FormasAtivas() const;
    // By the time of the closing.
    QList<TFechamentoDoDia> FechamentosDoDia(const QDate &dia) const;

private:
    platform::db::Connection &m_conexao;
};

} // namespace tavil::pos

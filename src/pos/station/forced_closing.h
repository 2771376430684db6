#pragma once

#include <QDateTime>
#include <QString>

// The closing-hour rule of the register: a register opened on an earlier day must be closed by the hour
// that NFCE_FECHAR_CAIXA_HORARIO holds.
namespace tavil::pos {

struct TFechamentoObrigatorio
{
    bool fechar = false;     // no new sale until the register is closed
    bool avisar = false;     // less than 15 minutes to the hour: the warning
    bool mudaFechar = false; // whether `fechar` replaces the screen's flag
    QString erro;            // the hour is not a time: the message naming the key and its value
};

// Whole dates are compared: the same day, nothing; one day apart (either way), the hour rule; more, the
// register must be closed at once.
TFechamentoObrigatorio RegraFechamentoObrigatorio(const QDateTime &abertura, const QDateTime &agora,
                                                  const QString &horario);

} // namespace tavil::pos

#pragma once

#include <chrono>

#include <QDateTime>

// The closing's clock.
namespace tavil::pos::fechamento {

// The station's clock as the closing reads it: the instant that dates the closing of the imported
// pre-sales, and the pause between two polls of a payment service. A sequence handed none takes the local
// clock and a pause that keeps the screen painting.
class IRelogioFechamento
{
public:
    virtual ~IRelogioFechamento() = default;
    virtual QDateTime Agora() = 0;
    virtual void Aguarda(std::chrono::milliseconds pausa) = 0;
};

} // namespace tavil::pos::fechamento

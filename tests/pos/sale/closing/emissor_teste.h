#pragma once

// The issue of a sale's document as a closing test wants it: each call answers what the test's function
// says (no function: not issued, nothing known).

#include <functional>
#include <memory>

#include "pos/sale_data/emissor_documento_venda.h"

namespace tavil::test {

class TEmissorTeste : public pos::IEmissorDocumentoVenda
{
public:
    using TEmite = std::function<bool(int idNFVenda, platform::Currency total, bool contingencia)>;
    TEmite emite;
    std::function<QString(int idNFVenda)> situacao;

    bool Emite(int idNFVenda, platform::Currency total, bool contingencia) override
    {
        return emite ? emite(idNFVenda, total, contingencia) : false;
    }
    QString Situacao(int idNFVenda) override { return situacao ? situacao(idNFVenda) : QString(); }
};

inline std::shared_ptr<TEmissorTeste> EmissorTeste(TEmissorTeste::TEmite emite)
{
    auto e = std::make_shared<TEmissorTeste>();
    e->emite = std::move(emite);
    return e;
}

} // namespace tavil::test

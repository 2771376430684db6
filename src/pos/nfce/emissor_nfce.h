#pragma once

#include <functional>

#include "pos/sale_data/emissor_documento_venda.h"

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos {

class TNFCe;

// The NFC-e issue of the closing: each call makes its own TNFCe on the connection, configured by
// `configura` (the programs leave it empty).
class TEmissorNFCe : public IEmissorDocumentoVenda
{
public:
    explicit TEmissorNFCe(platform::db::Connection &conexao, std::function<void(TNFCe &)> configura = {});

    // TNFCe::EnviarNFCe in a transaction of its own.
    bool Emite(int idNFVenda, platform::Currency total, bool contingencia) override;
    // Asks the authority by the key the send stored (the sale id while it has none), then reads the status
    // the query wrote to TB_NFE.
    QString Situacao(int idNFVenda) override;

private:
    platform::db::Connection &m_conexao;
    std::function<void(TNFCe &)> m_configura;
};

} // namespace tavil::pos

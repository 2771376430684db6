#pragma once

#include <memory>

#include <QString>

#include "backoffice/finance/bankfiles/cnab/remessa_dados.h"
#include "platform/core/datetime.h"

namespace tavil::platform::db {
class Connection;
}
namespace tavil::backoffice::boleto {
class TFscBoleto;
}

// The remittance of the wallets whose bank's file names a layout of the boleto engine: the wallet, the store
// and each title handed to the engine, which names and writes the file in the bank's folder of the program
// folder.
namespace tavil::backoffice::bankfiles {

// A digit string split into all but its last character and its last character.
struct TNumeroDigito
{
    QString Numero;
    QString Digito;
};
TNumeroDigito SeparaNumeroDigito(const QString &texto);

// True when the first remittance path of the wallet's bank's file that takes it is the engine's.
bool EhCaminhoComponente(const TCarteiraRemessa &carteira);
// The bank's folder of the engine's path ("SAFRA", "CRESOL" ...), empty for a bank without one.
QString DescricaoBanco(const QString &codBanco);

// What a title asks of the bank on this path.
enum class TPedidoComponente { Registrar, Baixar, Alterar };
TPedidoComponente PedidoComponente(const TTituloRemessa &titulo);

class TFscTransmissaoBoleto
{
public:
    // Reads the store's registration (V_EMITENTE) on `conexao`; the bank's folder is created under
    // `pastaPrograma`. The engine's refusals (EFscBoleto) reach the caller.
    TFscTransmissaoBoleto(platform::db::Connection &conexao, const TCarteiraRemessa &carteira,
                          const QString &pastaPrograma);
    ~TFscTransmissaoBoleto();
    TFscTransmissaoBoleto(const TFscTransmissaoBoleto &) = delete;
    TFscTransmissaoBoleto &operator=(const TFscTransmissaoBoleto &) = delete;

    void AdicionaTitulo(const TTituloRemessa &titulo, const TSacadoRemessa &sacado,
                        platform::TDateTime agora);
    // Writes the file with the sequence number; its full path.
    QString GerarRemessa(int numeroRemessa);
    QString Descricao() const;

    boleto::TFscBoleto &Boleto() { return *m_boleto; }

private:
    const TCarteiraRemessa &m_carteira;
    std::unique_ptr<boleto::TFscBoleto> m_boleto;
};

} // namespace tavil::backoffice::bankfiles

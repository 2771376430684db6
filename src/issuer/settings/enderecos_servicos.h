#pragma once

#include <QList>
#include <QString>

// The service-address table of the NF-e web services that the fiscal layer reads before its built-in one:
// the file FscNFeServicos.ini of the program folder (TConfiguracoes::IniServicos). A station whose
// authority moved an address, or a test pointing at a stand-in, writes it here.
namespace tavil::issuer {

struct TEnderecoServicoNFe
{
    QString servico; // the service key of the table, e.g. "NfeAutorizacao_4.00", "NfeStatusServico_4.00"
    QString url;
};

// Writes the addresses of a state for both environments (sections "NFe_<UF>_H" and "NFe_<UF>_P") into
// `arquivo` (empty: the program folder's FscNFeServicos.ini), replacing it through a temporary file.
// False when the file could not be written.
bool GravaEnderecosServicosNFe(const QString &uf, const QList<TEnderecoServicoNFe> &homologacao,
                               const QList<TEnderecoServicoNFe> &producao, const QString &arquivo = {});

} // namespace tavil::issuer

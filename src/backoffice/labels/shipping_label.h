#pragma once

#include <QByteArray>
#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The address labels of a sale invoice's volumes for a thermal label printer: one EPL2 label per volume,
// model "1" (90 x 99 mm, recipient and sender, upside down) or "2" (110 x 30 mm, recipient only), written
// to "volumes.txt" of the local folder and sent as the roll labels are. No widgets, no open form.
namespace tavil::backoffice::labels {

// One side of the label: the texts as composed from the records (not yet cleaned or cut).
struct TEnderecoEnvio
{
    QString nome, contato, rua, bairro, cidade, fone;
};

struct TDadosEnvio
{
    TEnderecoEnvio destinatario, remetente;
    QString transportadora, numero, serie, volumes; // as the database gives them, as text
    int quantidadeVolumes = 0;                      // the volumes as a whole number (0 when empty)
};

// The invoice, its customer (the delivery address when there is one, the customer's own otherwise; name,
// contact and telephone always the customer's) and the store. Every value is bound.
TDadosEnvio LeDadosEnvio(platform::db::Connection &conexao, int idNFe);

// The file's bytes: per volume the model's lines, each text cleaned (`TrocaAcentos`), cut and escaped
// for EPL2, CP1252 with CR LF. Nothing for a model other than "1" or "2".
QByteArray ArquivoEnderecamento(const TDadosEnvio &dados, const QString &modelo);

inline const QString kArquivoVolumes = QStringLiteral("volumes.txt");

// The whole call: "Necessário selecionar uma NF para imprimir." for an id below 1; the volumes message
// for none (nothing written); else writes `pastaLocal`/volumes.txt and sends it (no pause), showing
// "Impressora não configurada." when the printer is missing or did not take it. True when sent.
bool EtiquetaEnderecamento(platform::db::Connection &conexao, int iNFe, const QString &sMod,
                           const QString &pastaLocal, const QString &arquivoIniLocal);

} // namespace tavil::backoffice::labels

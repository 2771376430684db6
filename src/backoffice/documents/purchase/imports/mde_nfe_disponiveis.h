#pragma once

#include <vector>

#include <QDate>
#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The supplier documents of the recipient-manifest store that can be taken into a purchase: the ones with
// their XML file and no purchase yet; the deletion of a file and the marking Fiscor leaves for "import it
// now" after a manifestation.
namespace tavil::backoffice {

struct TNotaMDeDisponivel
{
    QString ID_NFE;
    QString NOME;
    QDate EMISSAO;
    double VALOR = 0;
    int IMPORTAR_AGORA = 0;
};

// CarregaNotas: the distinct TB_NFE_MDE documents no purchase of status "E", "I" or "X" came from
// (NFE_ORIGEM), whose key is valid and whose file exists in the distribution folder, in the store's order.
std::vector<TNotaMDeDisponivel> CarregaNotasMDe(platform::db::Connection &conexao);

// The path of the key's file when it exists ("" otherwise, also for a key that is not valid).
QString ArquivoNotaMDe(const QString &chave);

// Removes the key's file; true when it is gone afterwards.
bool ExcluiArquivoNotaMDe(const QString &chave);

// The first document marked to be imported now (-1 none); when there is one, every mark is cleared.
int ConfirmaImportarAgoraMDe(platform::db::Connection &conexao, const std::vector<TNotaMDeDisponivel> &notas);

// The Fiscor to start from the program folder: its updated copy "fiscor1" when it is there and may be
// started (the updated-copy rule), else "fiscor"; empty when neither can be started.
QString ProgramaFiscorManifestacao();

} // namespace tavil::backoffice

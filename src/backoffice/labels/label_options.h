#pragma once

#include <optional>

#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The roll-label options stored per printer model (TB_ETIQUETA_BOBINA, one row per model).
namespace tavil::backoffice::labels {

struct TOpcoesEtiquetaBobina
{
    int idEtibob = 0;         // 0: the model has no row yet
    QString modeloImpressora; // "Argox Modelo OS 214"
    QString modeloEtiqueta;   // the layout's caption
    bool imprimirParcelamento = false;
    QString parcelas; // the texts as typed ("2,5" stays "2,5"); empty is stored as null
    QString porJuro;
    QString margem;
    QString recuoSuperior;
    bool imprimirPreco = false;
    bool precoPromocional = false;
    bool utilizarReferencia = false;
    bool referenciaBarras = false;
    bool descricaoMaior = false;
    bool ocultarPreco = false;

    bool operator==(const TOpcoesEtiquetaBobina &) const = default;
};

// The row of the model, or nothing. A flag other than "S" reads as not ticked. Database errors rise.
std::optional<TOpcoesEtiquetaBobina> CarregaOpcoesEtiqueta(platform::db::Connection &conexao,
                                                           const QString &modeloImpressora);

// Stores the options as the model's row in one transaction ("update or insert ... matching (ID_ETIBOB)");
// a new key comes from GEN_TB_ETIQUETA_BOBINA_ID, or the key of the row the model already has (another
// station stored it meanwhile). Answers false, with the previous row kept, when the write fails;
// `opcoes.idEtibob` holds the row's key after a success.
bool GravaOpcoesEtiqueta(platform::db::Connection &conexao, TOpcoesEtiquetaBobina &opcoes);

inline const QString kFalhaGravarOpcoes = QStringLiteral("Não foi possível gravar as opções da etiqueta.");

} // namespace tavil::backoffice::labels

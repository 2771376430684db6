#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tavil::platform::db {
class Connection;
}

// What the POS terminal windows read and write beside their settings: the active tills, the terminals linked
// to each till (TB_CONFIG_DAXO) and the holders of the card receipts. A failed read or write raises.
namespace tavil::shared::pos {

// A terminal linked to a till, as the link grid shows it.
struct TVinculoPos
{
    int idPdv = 0;
    int integradora = 0;
    QString integradoraTexto; // the integrator's name, trimmed
    QString serial, apelido;  // the nickname is empty when none
    int modelo = 0;
    QString modeloTexto; // "L300/P2" or "Outros"
    QString codigoAtivacao, impViaEstabelecimento;
};

class TConsultasPos
{
public:
    explicit TConsultasPos(platform::db::Connection &conexao) : m_conexao(conexao) {}

    // The active tills of the point of sale (REGIME "F") by id.
    QList<int> Caixas() const;

    // The links by till and integrator.
    QList<TVinculoPos> Vinculos() const;
    // Writes the link matched by till, integrator and serial (an empty activation code or nickname is
    // stored as null); only the link's own columns are read from `vinculo`.
    void GravaVinculo(const TVinculoPos &vinculo) const;
    void ExcluiVinculo(int idPdv, int integradora, const QString &serial) const;

    // The holders' descriptions by key, and the key of a description (0 when none).
    QStringList Portadores() const;
    int IdPortador(const QString &descricao) const;

private:
    platform::db::Connection &m_conexao;
};

} // namespace tavil::shared::pos

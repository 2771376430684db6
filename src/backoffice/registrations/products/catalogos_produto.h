#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include "backoffice/registrations/products/product_catalogues.h"

namespace tavil::platform::db {
class Connection;
}

// What the product form and its catalogue windows read of the registrations they offer: groups, subgroups,
// the two grid levels, units of measure, stock locations, item types and tax indicators, as the lists show
// them (each row its columns' texts) or as choices (id and text). Every value is bound, never written into
// the SQL text.
namespace tavil::backoffice {

// A choice of a list: the record's id and the text shown.
struct TOpcaoCatalogo
{
    int id = 0;
    QString descricao;
};

class TCatalogosProduto
{
public:
    explicit TCatalogosProduto(platform::db::Connection &conexao) : m_conexao(conexao) {}

    // The catalogue windows' lists, by description (units by unit): groups and subgroups (code, description),
    // a grid level 1 or 2 (id, description, status), units (unit, description,
    // "Dividir" or "Multiplicar", converter, status) and stock locations (code, description, "Ativo" or
    // "Inativo").
    QList<QStringList> Grupos() const;
    QList<QStringList> SubGrupos() const;
    QList<QStringList> NiveisGrade(int nivel) const;
    QList<QStringList> UnidadesMedida() const;
    QList<QStringList> LocaisEstoque() const;

    // The subgroup's group; nothing for an unknown subgroup.
    std::optional<int> GrupoDoSubGrupo(int idSubGrupo) const;
    // The unit as its form edits it; nothing for an unknown unit.
    std::optional<TUnidadeMedida> UnidadeMedida(const QString &unidade) const;
    // The unit's converter; nothing for an unknown unit or one without converter.
    std::optional<Currency> ConversorUnidade(const QString &unidade) const;
    // The stock location's status as stored; nothing for an unknown location.
    std::optional<QString> StatusLocalEstoque(int idLocal) const;

    // The product form's choices: the active levels of a grid dimension (1 "Cor", 2 "Tamanho") by
    // description, the item types by id, the active units, the active units without conversion (with the
    // product's own `atual` whatever it is) and the active tax indicators (with the product's `guardado`).
    QList<TOpcaoCatalogo> NiveisGradeAtivos(int nivel) const;
    QList<TOpcaoCatalogo> TiposItem() const;
    QStringList UnidadesAtivas() const;
    QStringList UnidadesSemConversao(const QString &atual) const;
    QList<TOpcaoCatalogo> IndicadoresTributacao(int guardado) const;

private:
    platform::db::Connection &m_conexao;
};

} // namespace tavil::backoffice

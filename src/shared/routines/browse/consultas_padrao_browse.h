#pragma once

#include <optional>

#include <QString>
#include <QStringList>

namespace tavil::platform::db {
class Connection;
}

// What the browse base window reads: the employee's grid font of a module and the text that reads one
// record of the window's table by its key for the edit dialog.
namespace tavil::shared {

// The grid font an employee keeps for a module (TB_FUNC_MOD_PARAMETRO_SIS); empty texts and a size of
// 0 leave the window's own.
struct TFonteGradeModulo
{
    QString nome;
    int tamanho = 0;
    QString estilo;         // upper case: "FSBOLD", "FSITALIC" ...
    std::optional<int> cor; // a TColor; none when the column is null
};

// An employee's stored settings of a module's grid (TB_FUNC_MOD_PARAMETRO_SIS): texts trimmed, a null
// number none; DETALHES "S" shows the details.
struct TParametrosGradeModulo
{
    QString fonteNome, fonteEstilo;
    std::optional<int> fonteTamanho, fonteCor, corListra, filtroInicial;
    bool detalhes = false;
};

// The employee's row of the module; none without one. Database errors reach the caller.
std::optional<TParametrosGradeModulo> LeParametrosGradeModulo(platform::db::Connection &conexao, int modulo,
                                                              int idFuncionario);

class TConsultasPadraoBrowse
{
public:
    explicit TConsultasPadraoBrowse(platform::db::Connection *conexao) : m_conexao(conexao) {}

    // The font of the module's row of the employee; none without a row or when the read fails (the
    // failure reported as RelataErroBanco reports it).
    std::optional<TFonteGradeModulo> FonteGrade(int modulo, int idFuncionario) const;

    // "select * from <tabela> where <k> = :<k> and ..." over the key's columns (names pass NomeSql).
    static QString SqlRegistroPorChave(const QString &tabela, const QStringList &chave);

private:
    platform::db::Connection *m_conexao;
};

} // namespace tavil::shared

#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

#include <QString>
#include <QStringList>

namespace tavil::shared {

class TTavilField;

// The error of the persistence objects: the message is the text shown to the user.
class EPersistencia : public std::runtime_error
{
public:
    explicit EPersistencia(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
    {
    }
    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// Which statement a column or a table writes.
enum class TEventoAtual { TNenhum, TCriar, TEditar, TAdicionar, TExcluir, TPK, TUQ };

// A DDL generator: given a column (or none, for the table's unique constraint) it writes its text into
// the second argument. Copies share one callable (and whatever state it holds); an empty generator
// stands for "the built-in one".
class TEventoFieldDDL
{
public:
    using Funcao = std::function<void(const TTavilField *, QString &)>;

    TEventoFieldDDL() = default;
    TEventoFieldDDL(std::nullptr_t) {}
    template <typename F,
              typename = std::enable_if_t<std::is_invocable_v<F &, const TTavilField *, QString &>>>
    TEventoFieldDDL(F funcao) : m_funcao(std::make_shared<Funcao>(std::move(funcao)))
    {
        if (!*m_funcao)
            m_funcao.reset();
    }

    explicit operator bool() const { return m_funcao != nullptr; }
    void operator()(const TTavilField *campo, QString &texto) const { (*m_funcao)(campo, texto); }
    bool operator==(const TEventoFieldDDL &outro) const { return m_funcao == outro.m_funcao; }

private:
    std::shared_ptr<const Funcao> m_funcao;
};

// The column kinds that have generators of their own, in the order of their Firebird types.
enum class TTipoColuna {
    String,
    Char,
    Blob,
    SmallInt,
    Integer,
    LargeInteger,
    Double,
    Valor,
    Data,
    Hora,
    DataHora
};
inline constexpr int QuantidadeTiposColuna = 11;

// The three generators every kind has.
enum class TGeracaoColuna { Criacao, Adicionar, Remover };

// Objects that write DDL: the statements of their last generation.
class IDDLs
{
public:
    virtual ~IDDLs() = default;
    virtual const QStringList &getDDL() const = 0;
};

// The 33 kind generators by name, for the named setters of columns and tables.
#define TAVIL_GERADORES_DDL(X)                                                                               \
    X(Criacao, String)                                                                                       \
    X(Criacao, Char)                                                                                         \
    X(Criacao, Blob) X(Criacao, SmallInt) X(Criacao, Integer) X(Criacao, LargeInteger) X(Criacao, Double)    \
        X(Criacao, Valor) X(Criacao, Data) X(Criacao, Hora) X(Criacao, DataHora) X(Adicionar, String)        \
            X(Adicionar, Char) X(Adicionar, Blob) X(Adicionar, SmallInt) X(Adicionar, Integer)               \
                X(Adicionar, LargeInteger) X(Adicionar, Double) X(Adicionar, Valor) X(Adicionar, Data)       \
                    X(Adicionar, Hora) X(Adicionar, DataHora) X(Remover, String) X(Remover, Char)            \
                        X(Remover, Blob) X(Remover, SmallInt) X(Remover, Integer) X(Remover, LargeInteger)   \
                            X(Remover, Double) X(Remover, Valor) X(Remover, Data) X(Remover, Hora)           \
                                X(Remover, DataHora)

} // namespace tavil::shared

// The Firebird DDL of a table object: its table (and change-log table), column changes and constraints.
#include "shared/persistence/schema/tabela.h"

#include "shared/persistence/schema/sql_identifier.h"

namespace tavil::shared {

using namespace platform;

namespace {

const QString kLinha = QStringLiteral("\n");

// criarFieldsLog takes these names by position (0 date and time, 1 operation, 2 integer flag) and
// removerFieldsLog looks them up by name, so the order here must match the types assigned there.
const QStringList &nomesColunasLog()
{
    static const QStringList nomes{QStringLiteral("DATA_LOG"), QStringLiteral("OPERACAO_LOG"),
                                   QStringLiteral("SINC_LOG")};
    return nomes;
}

} // namespace

// A name of 30 characters gives its characters 0 to 9 followed by 21 to 28, which makes 18 in all.
// The longest result is the uncut 25, so a three-letter prefix such as "PK_" ends at 28
// characters.
QString TTabela::sufixoRestricao(const QString &nome)
{
    if (nome.size() <= 25)
        return nome;
    return nome.left(10) + nome.mid(nome.size() - 9, 8);
}

// Adds the three change-log columns as ordinary columns of the table. textoCriacao removes them
// again through removerFieldsLog once the log table's text is built, because the other statements
// are built from the same column list.
void TTabela::criarFieldsLog()
{
    TTavilField *data = addField();
    data->setField(nomesColunasLog()[0]);
    data->setFieldType(ftDateTime);
    TTavilField *operacao = addField();
    operacao->setField(nomesColunasLog()[1]);
    operacao->setFieldType(ftString);
    operacao->setFieldSize(50);
    TTavilField *sinc = addField();
    sinc->setField(nomesColunasLog()[2]);
    sinc->setFieldType(ftInteger);
    sinc->setFieldDefault(QStringLiteral("0"));
}

void TTabela::removerFieldsLog()
{
    // erase invalidates the iterator, so the inner loop has to stop right after it. One column at
    // most goes for each name, and a name that is not found is passed over.
    for (const QString &nome : nomesColunasLog())
        for (auto it = m_fields.begin(); it != m_fields.end(); ++it)
            if ((*it)->Field() == nome) {
                m_fields.erase(it); // still a child of the table, freed with it
                break;
            }
}

// Marks the columns that gerarDDL handles when adding, dropping or editing. It also resets
// EventoAtual, so the caller sets the event after this call; otherwise gerarDDL raises.
void TTabela::marcarFieldsComoAjustarENaoAjustar(bool _aAjustar)
{
    EventoAtual = TEventoAtual::TNenhum;
    for (TTavilField *f : m_fields) {
        for (TTavilField *anterior : f->HistoricoField())
            anterior->IsAOldField = false;
        f->Ajustar = _aAjustar;
    }
}

// Runs the column's generator of that kind (the table's, or the column's built-in one) and gives its text
// with the line break that ends it.
QString TTabela::textoColuna(TTavilField *f, TGeracaoColuna geracao)
{
    // ftTimeStamp has a column kind only for creation; with the other two kinds of generation
    // tipoColuna raises for it.
    const TTipoColuna tipo = TTavilField::tipoColuna(f->getFieldType(), geracao == TGeracaoColuna::Criacao);
    // An empty table generator makes the column take its built-in one again, so a generator set
    // directly on the column does not outlast this call.
    f->setGerador(geracao, tipo, m_geradores[std::size_t(geracao)][std::size_t(tipo)]);
    // The column chooses its generator from its own EventoAtual, not from geracao, so the caller
    // must already have given it the event that corresponds to geracao.
    f->gerarDDL();
    return f->getDDL().join(kLinha) + kLinha;
}

// Builds one CREATE TABLE text, with one entry per column. When a column raises, the lines
// finished so far go into m_ddl before the error is passed on, which shows how far the creation
// got.
QString TTabela::textoCriacao(bool tabelaLog)
{
    QString nome = exigirIdentificador(NomeTabela());
    struct RemoveColunasLog
    {
        // Null means there is nothing to undo: the destructor then leaves the columns alone, as
        // for the main table.
        TTabela *tabela = nullptr;
        ~RemoveColunasLog()
        {
            if (tabela)
                tabela->removerFieldsLog();
        }
    } remove;
    if (tabelaLog) {
        criarFieldsLog();
        remove.tabela = this; // also when a column fails: the table keeps only its declared columns
        // The 26 characters kept plus "_log" make 30 at most, within the 31 that a Firebird name
        // may hold.
        nome = nome.left(26) + QStringLiteral("_log");
    }
    QStringList linhas{QStringLiteral("CREATE TABLE %1 (").arg(nome)};
    try {
        for (std::size_t i = 0; i < m_fields.size(); ++i) {
            TTavilField *f = m_fields[i];
            f->EventoAtual = EventoAtual;
            f->setFieldDefaultPartialDDL(m_fieldDefaultPartialDDL);
            // textoColuna ends with a line break, so the comma or the closing ");" stands on a
            // line of its own below the column.
            linhas << textoColuna(f, TGeracaoColuna::Criacao) +
                          (i + 1 < m_fields.size() ? QStringLiteral(",") : QStringLiteral(");"));
        }
    } catch (...) {
        m_ddl << linhas.join(kLinha);
        throw;
    }
    return linhas.join(kLinha);
}

// Rebuilds m_ddl from nothing for the event in EventoAtual, which must be set beforehand. The
// column events pass that event on to each column before its text is asked for.
void TTabela::gerarDDL()
{
    m_ddl = QStringList();
    const QString t = exigirIdentificador(NomeTabela());
    switch (EventoAtual) {
    case TEventoAtual::TNenhum:
        throw EPersistencia(QStringLiteral("Raise Exception Nenhum Evento Foi referenciado"));
    case TEventoAtual::TCriar:
        m_ddl << textoCriacao(false);
        if (Gerar_tabela_log)
            m_ddl << textoCriacao(true);
        return;
    case TEventoAtual::TAdicionar: {
        QStringList comandos;
        try {
            for (TTavilField *f : m_fields) {
                f->EventoAtual = EventoAtual;
                f->setFieldDefaultPartialDDL(m_fieldDefaultPartialDDL);
                if (!f->Ajustar)
                    continue;
                const QString texto = textoColuna(f, TGeracaoColuna::Adicionar);
                // A generator may return a whole statement, which is kept as it is; a fragment
                // such as "ADD QTD INTEGER" is wrapped. The two-argument arg fills both places in
                // one pass, so a "%1" inside the column's text is not replaced.
                comandos << (texto.toUpper().contains(QLatin1String("ALTER TABLE"))
                                 ? texto
                                 : QStringLiteral("ALTER TABLE %1 %2;").arg(t, texto));
            }
        } catch (...) {
            m_ddl << comandos.join(kLinha);
            throw;
        }
        // All additions form a single entry of m_ddl, while the drop and edit events add one entry
        // per column.
        m_ddl << comandos.join(kLinha);
        return;
    }
    case TEventoAtual::TExcluir:
        for (TTavilField *f : m_fields) {
            f->EventoAtual = EventoAtual;
            if (f->Ajustar)
                m_ddl << QStringLiteral("ALTER TABLE %1 %2;").arg(t, textoColuna(f, TGeracaoColuna::Remover));
        }
        return;
    case TEventoAtual::TEditar:
        for (TTavilField *f : m_fields) {
            f->EventoAtual = EventoAtual;
            f->setFieldDefaultPartialDDL(m_fieldDefaultPartialDDL);
            if (!f->Ajustar)
                continue;
            // An empty table event installs the column's default, which raises EPersistencia, so
            // editing needs setEventoAlterField to have been called with a routine of its own.
            f->setEventoAlterField(m_eventoAlterField);
            f->gerarDDL();
            m_ddl << f->getDDL().join(kLinha) + kLinha;
        }
        return;
    case TEventoAtual::TPK: {
        QStringList chaves;
        for (TTavilField *f : m_fields)
            if (f->PK())
                chaves << exigirIdentificador(f->Field());
        // A table without PK columns leaves m_ddl empty, and that is not an error.
        if (chaves.isEmpty())
            return;
        const QString s = sufixoRestricao(t);
        m_ddl << QStringLiteral(" ALTER TABLE %1 ADD CONSTRAINT PK_%2 PRIMARY KEY (%3) USING INDEX IX_%2;")
                     .arg(t, s, chaves.join(QLatin1Char(',')));
        return;
    }
    case TEventoAtual::TUQ: {
        QString texto;
        if (m_eventoGeracaoDDLUQ) {
            // The constraint belongs to the table and not to one column, so a replacement
            // generator receives a null column and must not dereference it.
            m_eventoGeracaoDDLUQ(nullptr, texto);
        } else {
            // Only UNQ counts here: UNQ_VIRTUAL columns act as keys in the row statements but get
            // no constraint. With "UNQ_", a table name of 27 characters reaches exactly 31; one of
            // 28 is cut to 18 and gives 22.
            QStringList unicas;
            for (TTavilField *f : m_fields)
                if (f->UNQ)
                    unicas << exigirIdentificador(f->Field());
            // Firebird names hold 31 characters: a long table name is cut as for the primary key
            const QString nome = QStringLiteral("UNQ_") + (t.size() > 27 ? sufixoRestricao(t) : t);
            if (!unicas.isEmpty())
                texto = QStringLiteral(" ALTER TABLE %1 ADD CONSTRAINT %2 UNIQUE (%3);")
                            .arg(t, nome, unicas.join(QLatin1Char(',')));
        }
        if (!texto.trimmed().isEmpty())
            m_ddl << texto;
        return;
    }
    }
}

} // namespace tavil::shared

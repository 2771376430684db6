#pragma once

#include <memory>
#include <vector>

#include <QPoint>
#include <QString>

namespace tavil::platform::posprinter {

// One bank's cheque layout: the points where each field is printed.
struct TFscPosCheque
{
    TFscPosCheque() { Clear(); }
    void Clear()
    {
        CodBanco = 0;
        Nome.clear();
        Valor = Extenso = Favorecido = Cidade = Dia = Mes = Ano = Complemento = QPoint();
    }

    int CodBanco = 0;
    QString Nome;
    QPoint Valor, Extenso, Favorecido, Cidade, Dia, Mes, Ano, Complemento;
};

// The cheque layouts by bank: from "FscPosCheque.ini" in the program folder when it exists, else from the
// built-in table (the two are not merged).
class TFscPosCheques
{
public:
    explicit TFscPosCheques(const QString &posChequeIni = QString(), const QString &resourceName = QString());

    void Clear();
    void Load();
    TFscPosCheque *FindPosCheque(int codBanco, bool usaPadraoSeNaoAchar);
    int Add(std::unique_ptr<TFscPosCheque> item);
    TFscPosCheque *GetObject(int index) const;
    void SetObject(int index, std::unique_ptr<TFscPosCheque> item);
    int Count() const { return int(m_items.size()); }

    QString FileName() const { return m_fileName; }
    // A name of a file that does not exist raises "Arquivo: <name> não encontrado" and keeps the old one.
    void SetFileName(const QString &fileName);
    QString ResourceName() const { return m_resourceName; }
    QPoint Dimensao() const { return m_dimensao; }
    int BancoPadrao() const { return m_bancoPadrao; }
    bool Loaded() const { return m_loaded; }

private:
    std::vector<std::unique_ptr<TFscPosCheque>> m_items;
    int m_bancoPadrao = 0;
    QPoint m_dimensao;
    QString m_fileName;
    QString m_resourceName;
    bool m_loaded = false;
};

} // namespace tavil::platform::posprinter

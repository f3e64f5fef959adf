#pragma once

#include "catalogue/CSceneIndex.h"
#include "engine/CScene.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

// The view model of one installed scene file.
//
// Wraps an engine scene loaded once from the file, publishes its descriptive data as
// read-only properties (computed from the engine scene on every read), carries the
// front-end's own state (file path, selection flag, origin) and offers three edits
// that change the scene in memory and write the scene file back.
//
// The write-back loads the file afresh, applies the same change and saves it, so the
// file is never rewritten from the in-memory copy. When that fresh load fails (the
// file vanished or is no longer a scene), nothing is saved: the file is never replaced
// by a default scene, and the in-memory change stands.
class CSceneViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString author READ author CONSTANT)
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QStringList tags READ tags NOTIFY tagsChanged)
    Q_PROPERTY(bool relicensingPossible READ relicensingPossible NOTIFY relicensingPossibleChanged)
    Q_PROPERTY(QString type READ type CONSTANT)
    Q_PROPERTY(int sceneTypeAsIndex READ sceneTypeAsIndex CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(QString licenseImage READ licenseImage CONSTANT)
    Q_PROPERTY(QString licenseUrl READ licenseUrl CONSTANT)
    Q_PROPERTY(QString filepath READ filepath WRITE setFilepath NOTIFY filepathChanged)
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY selectedChanged)
    Q_PROPERTY(bool official READ official CONSTANT)

public:
    // For QML ("SceneViewModel"): no file, nothing loaded.
    CSceneViewModel();
    // Loads the scene at filepath; a file that fails to load still gives a view model
    // showing the engine scene's defaults.
    CSceneViewModel(const QString &filepath, bool official);
    ~CSceneViewModel() override;

    QString name() const;
    QString author() const;
    QString id() const;
    QStringList tags() const;
    bool relicensingPossible() const;
    QString type() const;
    int sceneTypeAsIndex() const;
    QString description() const;
    QString licenseImage() const;
    QString licenseUrl() const;
    QString filepath() const;
    bool selected() const;
    bool official() const;

    void setFilepath(const QString &filepath); // does not reload the scene
    void setSelected(bool selected);

    // The engine scene as loaded (the catalogue loading reads its flag word and date).
    const CScene &scene() const;

    // Type name and QML index of a type flag word: the first set bit of
    // Background (1), Foreground (2), Postprocessing (4), Transition (8) decides;
    // none of them is "Standalone" (index 0).
    static QString typeName(int flags);
    static int typeIndex(int flags);

    // Relative path of the icon of a licence type, resolved by QML; empty for no licence.
    static QString licenseImageFor(const QString &licenseType);

    Q_INVOKABLE void addTag(const QString &tag);
    Q_INVOKABLE void removeTag(const QString &tag);
    Q_INVOKABLE void setRelicensingPossible(bool value);

Q_SIGNALS:
    void selectedChanged();
    void filepathChanged();
    void tagsChanged();
    void relicensingPossibleChanged();

private:
    friend class CSceneIndex;

    template<typename Change>
    void writeBack(Change change) const;

    CScene m_scene;
    QString m_filepath;
    bool m_selected = false;
    bool m_official = false;
    QPointer<CSceneIndex> m_index; // of the catalogue list that counts this scene's selection
};
